/*
 * Lets the user find a municipality by typed text and hands its IBGE code, name and state back to
 * the caller. The select comes from Statement, and both moving through the list and finishing a
 * search copy the current name into the label under the grid. Choose fills the results and closes
 * the form. A side button opens the register of origins when that screen is available.
 */
#include "fiscal/issuing/cadBuscaMunicipioU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "fiscal/issuing/cadBuscaFiscalRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

namespace {
const QString kOrigemScreen = QStringLiteral("TcadOrigemF");
}

TcadBuscaMunicipioF::TcadBuscaMunicipioF(QWidget* owner, TDatabase* db)
    : TcadBuscaFiscalBaseF(owner, db, QStringLiteral("cadBuscaMunicipioF"), QStringLiteral("Busca Município"),
                           QStringLiteral("F2 - Pesquisa:"), 560, 440)
{
    // The narrower edit and the shorter grid free the space for the two controls added here: the
    // button from 466 to 552 and the label from 410 to 434.
    FlatEdit8->SetWidth(FlatEdit8->Width() - 96);
    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("NOVO"));
    FlatButton2->SetBounds(466, 6, 86, 30);
    suiDBGrid3->SetHeight(suiDBGrid3->Height() - 32);
    suiDBGrid3->AddColumn(QStringLiteral("NOME_MUNICIPIO"), QStringLiteral("Município"), 440);
    suiDBGrid3->AddColumn(QStringLiteral("UF"), QStringLiteral("UF"), 60)->SetAlignment(2);
    Label2 = new TLabel(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetAutoSize(false);
    Label2->SetBounds(8, 410, 544, 24);
    Label2->Font().SetBold(true);
    Label2->SetCaption(QStringLiteral("..."));

    // The register of origins comes with the trip screens; until it is registered, nothing to open.
    FlatButton2->SetEnabled(PrincipalScreens::Available(kOrigemScreen));

    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    qryBusca->AfterScroll = [this](TDataSet* d) { qryBuscaAfterScroll(d); };
    // Last step: whatever it calls finds the controls and handlers ready, and virtual calls
    // already reach this class's overrides.
    DoCreate();
}

FuncoesU::TLookupSelect TcadBuscaMunicipioF::Statement() const
{
    return cadBuscaFiscal::MunicipioSelect(FlatEdit8->Text());
}

QString TcadBuscaMunicipioF::CurrentStateCode() const { return HasRow() ? Text("UF") : QString(); }

void TcadBuscaMunicipioF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    FlatEdit8->SetFocus();
}

void TcadBuscaMunicipioF::Choose()
{
    if (HasRow()) {
        IbgeCode = qryBusca->FieldByName(QStringLiteral("COD_IBGE"))->AsInteger();
        MunicipalityName = Text("NOME_MUNICIPIO");
        StateCode = Text("UF");
        Finish(mrOk);
    } else {
        // An empty list closes as a cancel and clears all three results, so an earlier choice
        // cannot pass for a new one.
        IbgeCode = -1;
        MunicipalityName.clear();
        StateCode.clear();
        Finish(mrCancel);
    }
}

void TcadBuscaMunicipioF::FlatButton2Click(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(kOrigemScreen)) return;
    // The flag is off only while the other screen is being opened; without a data module the
    // screen still opens.
    if (dadosF) dadosF->KeepEnterKey = false;
    PrincipalScreens::Open(kOrigemScreen, *principalF);
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadBuscaMunicipioF::qryBuscaAfterScroll(TDataSet*)
{
    if (HasRow()) Label2->SetCaption(Text("NOME_MUNICIPIO"));
}
