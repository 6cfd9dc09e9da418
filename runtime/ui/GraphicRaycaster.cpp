#include "runtime/ui/GraphicRaycaster.h"

#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<GraphicRaycaster> kGraphicRaycasterClass("GraphicRaycaster");

}  // namespace
}  // namespace rt
