/*
 * Holds one static request, so all callers of Request() share the same object.
 */
#include "services/stays/BlockPicker.h"

namespace BlockPicker {

TRequest& Request()
{
    static TRequest request;
    return request;
}

} // namespace BlockPicker
