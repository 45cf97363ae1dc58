#pragma once
// The half-page promotion poster: the contents of the whole-page poster in the upper half of an
// A4 page, without the "R$", under a seven-pointed starburst.

#include "catalog/relPromocaoA4U.h"

class TrelPromocaoA4MF : public TrelPromocaoBase {
public:
    explicit TrelPromocaoA4MF(TDatabase& db);
};
