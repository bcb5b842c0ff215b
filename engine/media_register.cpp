/*
 * Adds the animation, audio, render, model and terrain component types to the shared registry,
 * each under its class name as text. Nothing else happens here; the types' own headers supply the
 * classes.
 */
#include "engine/media_register.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/models.h"
#include "platform/reflection.h"
#include "platform/render.h"
#include "platform/terrain.h"

namespace o17 {

void registerMediaTypes() {
    Registry& r = Registry::get();
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<Model>("Model");
    r.add<Terrain>("Terrain");
    r.add<Sky>("Sky");
}

}  // namespace o17
