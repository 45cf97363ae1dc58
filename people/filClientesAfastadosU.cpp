/*
 * Asks for a number of days without purchases and previews the matching report. The constructor
 * lays out the form and wires the button; the click handler then passes the typed days to a new
 * report, adds the company logo when there is one, loads the rows and shows the preview.
 */
#include "people/filClientesAfastadosU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/PeopleCommon.h"
#include "people/relUltimasComprasU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TfilClientesAfastadosF::TfilClientesAfastadosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("filClientesAfastadosF"));
    SetCaption(QStringLiteral("Clientes afastados"));
    SetClientSize(440, 110);
    SetPosition(poScreenCenter);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Clientes que não compram há mais de "));
    l1->SetBounds(10, 20, 260, 20);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit1->SetBounds(272, 16, 70, 26);
    FlatEdit1->SetMirav_Value(90);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("dias."));
    l2->SetBounds(350, 20, 60, 20);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("Gerar Relatório"));
    suiButton1->SetBounds(140, 62, 160, 34);

    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    DoCreate();
}

void TfilClientesAfastadosF::suiButton1Click(TObject*)
{
    TrelUltimasComprasF report(db_);
    // The cast drops any fraction: 30.9 becomes 30 days.
    report.Days = int(FlatEdit1->Mirav_Value());
    // The logo is optional: with no data module, a closed or empty company query, or no IMAGEM
    // field, the report goes on without it.
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (const TField* logo = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM")))
            report.LoadLogo(logo->AsString());
    report.OpenRows();
    // The rows are loaded before the preview; ErrorText is read only after it returns false.
    if (!report.ShowPreview()) MessageDlg(report.ErrorText(), mtError, {mbOK});
}
