// Linked into a test program whose sales save stays or rentals: the stay's part of the sale
// document registered before any test runs, as the program's start-up registers it.

#include "services/stays/SaleDocumentStayPart.h"

namespace {
const bool registered = [] {
    SaleDocumentStayPart::Register();
    return true;
}();
} // namespace
