// The console's receipt entries outside the row menu: "Último Recibo" of the totals panel and
// "Relatórios" > "Sequência de Recibos".

#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadListaRecibosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

void TcadConsultaReceberF::LigarRecibos()
{
    for (TButton* b : QList<TButton*>(LaterButtons))
        if (b->objectName() == QLatin1String("btnUltimoRecibo")) {
            LaterButtons.removeAll(b);
            // The last receipt's rows, all selected, printed again as the normal receipt.
            b->OnClick = [this](TObject*) {
                UltimoRecibo = true;
                Filtrar();
                if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
                const int n = qryReceber->RecordCount();
                for (int i = 0; i < n; ++i) suiDBGrid1->SelectRow(i, true);
                FazerRecibo(false);
            };
            b->SetEnabled(true);
        }
    auto* relatorios = new TButton(btnImprimir->parentWidget());
    relatorios->SetName(QStringLiteral("btnRelatorios"));
    relatorios->SetCaption(QStringLiteral("Relatórios"));
    relatorios->SetBounds(btnImprimir->x() + btnImprimir->width() + 4, btnImprimir->y(), 84, btnImprimir->height());
    auto* menu = new TPopupMenu(this);
    menu->Items()->Add(QStringLiteral("Sequência de Recibos"))->OnClick = [this](TObject*) {
        cadListaRecibosU::Open(db_);
    };
    relatorios->OnClick = [relatorios, menu](TObject*) {
        const QPoint at = relatorios->mapToGlobal(QPoint(0, relatorios->height()));
        menu->Popup(at.x(), at.y());
    };
}
