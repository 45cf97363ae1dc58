/*
 * Asks how the check-out of a stay is to be printed and builds the one-line lodging summary for
 * it; no product is exchanged here, whatever the names say. The sale comes in through
 * SalesScreens::CheckoutPrint, and the choices go back through the same record. Summary is rebuilt
 * when the form shows and at each click on a check box, and Imprimir copies it over and sets
 * Confirmed.
 */
#include "services/stays/cadTrocaProdutosU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

#include <QStringList>

namespace cadTrocaProdutosRules {

// Adds up the days and lists the rooms in line order. Room 101 for 2 days and room 12 for 1 give
// "Hospedagem: 03 diárias, apto 101, 012". A room on two lines is listed twice.
QString Abreviar(TDatabase& db, int sale)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT P.PROD_APTO, P.PROD_TIPOITEM, I.SERVICO, I.QTDE FROM VENDAITEM I LEFT JOIN "
                                 "PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO WHERE I.NOTA_FISCAL = :venda ORDER BY "
                                 "I.COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("venda")).SetAsInteger(sale);
    q.Open();
    QStringList aptos;
    double dias = 0;
    for (; !q.Eof(); q.Next()) {
        const int apto = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsInteger();
        const QString servico = q.Fields(2)->AsString().toUpper();
        if (apto > 0 && q.Fields(1)->AsString() == QLatin1String("APARTAMENTO"))
            aptos << QStringLiteral("%1").arg(apto, 3, 10, QLatin1Char('0'));
        // A line counts as days through its room number or its service text, so day charges
        // without a product, kept by the LEFT JOIN, are included too.
        if (apto > 0 || servico.startsWith(QStringLiteral("DIÁRIA")) || servico.startsWith(QStringLiteral("DIARIA")))
            dias += q.Fields(3)->AsFloat();
    }
    // Only the total is rounded: 1.5 and 1 make 2.5, shown as 03.
    return QStringLiteral("Hospedagem: %1 diárias, apto ").arg(qRound64(dias), 2, 10, QLatin1Char('0')) +
           aptos.join(QStringLiteral(", "));
}

} // namespace cadTrocaProdutosRules

TcadTrocaProdutosF::TcadTrocaProdutosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadTrocaProdutosF"));
    SetCaption(QStringLiteral("Impressão Check Out"));
    SetPosition(poScreenCenter);
    cbResumido = new TCheckBox(this);
    cbResumido->SetName(QStringLiteral("cbResumido"));
    cbResumido->SetCaption(QStringLiteral("Consumo resumido"));
    cbResumido->SetBounds(16, 16, 200, 22);
    // Ticked before the click handlers are attached, so no summary is built until the form shows.
    cbResumido->SetChecked(true);
    cbSomenteHosp = new TCheckBox(this);
    cbSomenteHosp->SetName(QStringLiteral("cbSomenteHosp"));
    cbSomenteHosp->SetCaption(QStringLiteral("Somente Hospedagem"));
    cbSomenteHosp->SetBounds(16, 44, 200, 22);
    btnImprimir = new TButton(this);
    btnImprimir->SetName(QStringLiteral("btnImprimir"));
    btnImprimir->SetCaption(QStringLiteral("Imprimir"));
    btnImprimir->SetBounds(136, 78, 90, 30);
    cbResumido->OnClick = [this](TObject*) { Resume(); };
    cbSomenteHosp->OnClick = [this](TObject*) { Resume(); };
    btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
    OnShow = [this](TObject*) {
        // Cleared first, so closing without printing leaves no choice from an earlier showing.
        SalesScreens::CheckoutPrint().Confirmed = false;
        SalesScreens::CheckoutPrint().LodgingOnly = false;
        Resume();
        btnImprimir->SetFocus();
    };
    SetClientSize(244, 122);
    DoCreate();
}

void TcadTrocaProdutosF::Resume()
{
    // An empty summary stands for a box left unticked or no database.
    Summary = cbResumido->Checked() && db_ ? cadTrocaProdutosRules::Abreviar(*db_, SalesScreens::CheckoutPrint().Sale)
                                           : QString();
}

void TcadTrocaProdutosF::btnImprimirClick(TObject*)
{
    SalesScreens::TCheckoutPrint& p = SalesScreens::CheckoutPrint();
    if (cbSomenteHosp->Checked()) {
        // Lodging only always goes with the summary, so it is ticked and rebuilt before being
        // copied below.
        cbResumido->SetChecked(true);
        Resume();
        p.LodgingOnly = true;
    }
    p.Summary = Summary;
    p.Confirmed = true;
    SetModalResult(mrOk);
}
