#include "game/layout/WorldRectPosUtil.h"

#include "game/layout/MainCamera.h"
#include "game/layout/ScreenRectPosUtil.h"
#include "runtime/render/Camera.h"

rt::Vector3 WorldRectPosUtil::GetByPos(const rt::RectTransform* rect, rt::Vector3 localPos) {
    const rt::Vector3 interfacePosition = ScreenRectPosUtil::GetByPos(rect, localPos);
    const rt::Camera* camera = MainCamera::GetCamera();
    if (!camera) return interfacePosition;
    return camera->ScreenToWorldPoint(camera->WorldToScreenPoint(interfacePosition));
}
