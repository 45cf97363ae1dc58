/*
 * Keeps one set of marks for the whole process, built on first call.
 */
#include "core/CaixaPdvMarks.h"

namespace CaixaPdvMarks {

TMarks& Marks()
{
    static TMarks marks;
    return marks;
}

} // namespace CaixaPdvMarks
