#pragma once
// The stay's sheet made for one line of business (its fact PrintsOwnStaySheet): the stay's print
// with the maker's name at the top right, the page count, the customer's number as stored, no
// e-mail and no reservation line, its own check-in and check-out, and the totals band at the foot
// of every page.

#include "sales/relVenda3U.h"

class TrelPersBrastemF : public TrelVenda3F {
public:
    TrelPersBrastemF() : TrelVenda3F(true) {}
};
