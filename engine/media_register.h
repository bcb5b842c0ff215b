// Registration of the media types: animation, audio, render components and models.
#pragma once

namespace o17 {

/// Registers Animation, Animator, AudioSource, AudioListener, MeshRenderer, Camera, Light and
/// Model. Call after registerEngineTypes() (and after the physics types, which the models use).
/// Safe to call more than once.
void registerMediaTypes();

}  // namespace o17
