#include "engine/media_register.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/reflection.h"

namespace o17 {

void registerMediaTypes() {
    Registry& r = Registry::get();
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
}

}  // namespace o17
