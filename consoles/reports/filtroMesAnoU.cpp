/*
 * Asks for a period and shows the monthly report for it. Periodo holds the dates and their check;
 * OKClick passes them on to a report that is opened, prepared and only then given to the function
 * in Preview().
 */
#include "consoles/reports/filtroMesAnoU.h"

#include "consoles/reports/relInformacoesU.h"
#include "core/DadosU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

// One function shared by every dialog of this class; assigning to the returned reference replaces
// the default for later runs.
TfiltroMesAnoF::TPreview& TfiltroMesAnoF::Preview()
{
    static TPreview p = [](TrelInformacoesF& r) { r.Preview(); };
    return p;
}

TfiltroMesAnoF::TfiltroMesAnoF(QWidget* owner, TDatabase* db, QDate hoje) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("filtroMesAnoF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(250, 170);
    SetPosition(poScreenCenter);
    Periodo.Cria(this,
                 {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                  QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"),
                  QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"),
                  QStringLiteral("Novembro"), QStringLiteral("Dezembro")},
                 hoje, 10, 8);
    btOK = new TButton(this);
    btOK->SetCaption(QStringLiteral("&OK"));
    btOK->SetBounds(140, 120, 100, 32);
    btOK->OnClick = [this](TObject*) { OKClick(); };
}

void TfiltroMesAnoF::OKClick()
{
    SetActiveControl(nullptr);
    const QString erro = Periodo.Valida();
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        return;
    }
    btOK->SetEnabled(false);
    // Its destructor enables the button again on every way out, exceptions included. Being
    // declared before the report, it runs after the report is destroyed.
    struct Reabilita {
        TButton* b;
        ~Reabilita() { b->SetEnabled(true); }
    } reabilita{btOK};
    // Lives only until OKClick returns, so a replaced preview must not keep the reference.
    TrelInformacoesF report(db_);
    report.Data1Texto = Periodo.Texto1();
    report.Data2Texto = Periodo.Texto2();
    report.Abre(Periodo.Data1(), Periodo.Data2());
    report.Prepara();
    Preview()(report);
}
