#pragma once
// The one writer of the money rows; it lives in money/ so that the folders below finance/
// (people/, sales/) reach it too.

#include "money/MoneyRows.h"
