#pragma once
// The laundry board: its list, the stage of an item, the pick-up warning and the four actions.
// Times come from one clock that tests can set.

#include "platform/rtl/DateUtils.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TDatabase;
class TQuery;

namespace cadProducaoLavanderiaRules {

// The clock of the board (the station's clock unless a test sets it).
std::function<rtl::TDateTime()>& Clock();

enum class TStage { Aguardando, EmProducao, Concluido };
TStage Stage(bool hasStart, bool hasFinish);
// The pick-up cell of a waiting item turns red when (pick-up - now) x 30 < 5.
bool PickupNear(rtl::TDateTime pickup, rtl::TDateTime now);

// The background of a cell: aqua in work, lime done, red for the pick-up cell of a waiting item
// whose pick-up is near; -1 keeps the grid's own.
int CellColor(bool hasStart, bool hasFinish, bool pickupColumn, rtl::TDateTime pickup, rtl::TDateTime now);

void MontarLista(TQuery& q);

using TLine = std::pair<int, int>; // NOTA_FISCAL, COD_VENDAITEM
enum class TAction { Iniciar, Concluir };
void Marcar(TDatabase* db, const std::vector<TLine>& lines, TAction action, int employee);
void Desfazer(TDatabase* db, const std::vector<TLine>& lines, TAction action);

} // namespace cadProducaoLavanderiaRules
