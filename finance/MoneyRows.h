#pragma once
// The one writer of the money rows; it lives in finance/rows/ so that the folders below finance/
// (people/, sales/) reach it too.

#include "finance/rows/MoneyRows.h"
