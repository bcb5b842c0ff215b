#include "camera/register_types.h"

#include "camera/camera_control.h"
#include "platform/reflection.h"

namespace o17 {

void registerCameraTypes() {
    Registry& r = Registry::get();
    r.add<CameraControl>("CameraControl");
}

}  // namespace o17
