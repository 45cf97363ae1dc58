/*
 * Edits the one CAD_BALANCA row whose CODIGO is the cash number, creating it with defaults when
 * there is none. Showing the form puts that row into insert or edit state, the three lists write
 * to it through the data source, and only the save button posts it; closing any other way cancels.
 * The screen registered at the end picks the station's cash number, runs the form modally and then
 * deactivates the scale.
 */
#include "pos/cadBalancaU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadPrecoVendaRules.h"
#include "pos/cadVendaMercadoU.h"

#include <memory>

namespace PVR = cadPrecoVendaRules;

TcadBalancaF::TcadBalancaF(QWidget* owner, int cashNumber, TDatabase* db) : TForm(owner), cash_(cashNumber)
{
    setObjectName(QStringLiteral("cadBalancaF"));
    SetCaption(QStringLiteral("Balança"));
    SetClientSize(330, 230);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    // Unlike the data source's other users, the table may get a null database when neither db nor
    // dadosF is there.
    tbBalanca = new TTable(db ? db : (dadosF ? dadosF->Dados : nullptr));
    tbBalanca->TableName = QStringLiteral("CAD_BALANCA");
    dsBalanca = new TDataSource(tbBalanca);
    auto combo = [this](const char* name, const char* field, const QStringList& items, int top, int index) {
        auto* c = new TDBComboBox(this);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        c->Items().AddStrings(items);
        c->SetDropDownCount(21);
        c->SetBounds(12, top, 306, 28);
        c->SetDataSource(dsBalanca);
        c->SetDataField(QLatin1String(field));
        // The index is the list's place in the order array of ComboKeyDown: 0 model, 1 port, 2
        // speed. Both must change together.
        c->OnKeyDown = [this, index](TObject*, Word& k, TShiftState) { ComboKeyDown(index, k); };
        return c;
    };
    auto label = [this](const QString& caption, int top) { return vcl::MakeLabel(this, caption, {12, top, 306, 18}); };
    Label1 = label(QStringLiteral("Modelo da Balança*"), 10);
    cbModelo = combo("cbModelo", "BALANCA_MODELO", PVR::ScaleModels(), 30, 0);
    Label2 = label(QStringLiteral("Número da Porta Serial:"), 66);
    cbPorta = combo("cbPorta", "BALANCA_PORTA_SERIAL", PVR::SerialPorts(), 86, 1);
    Label3 = label(QStringLiteral("Veloc. de Comunicação:"), 122);
    cbVelocidade = combo("cbVelocidade", "BALANCA_VELOCIDADE", PVR::ScaleSpeeds(), 142, 2);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(198, 182, 120, 38);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
}

TcadBalancaF::~TcadBalancaF()
{
    // The lists are children of the form and are destroyed after this body, so they are detached
    // before the data source they point to is deleted.
    for (TDBComboBox* c : {cbModelo, cbPorta, cbVelocidade}) c->SetDataSource(nullptr);
    if (tbBalanca->State() == dsInsert || tbBalanca->State() == dsEdit) tbBalanca->Cancel();
    delete dsBalanca;
    delete tbBalanca;
}

void TcadBalancaF::FormShow(TObject*)
{
    if (dadosF) {
        // The previous value is kept so that FormClose can put it back; the setting belongs to the
        // shared data module, not to this form.
        keepEnterKey_ = dadosF->KeepEnterKey;
        dadosF->KeepEnterKey = true; // the lists take Enter and Escape themselves
    }
    tbBalanca->Close();
    // Narrows the table to this cash number before opening: for cash 2 the filter reads "CODIGO =
    // 2", and IsEmpty below then means that cash has no row yet.
    tbBalanca->SetFilter(QStringLiteral("CODIGO = ") + QString::number(cash_));
    tbBalanca->SetFiltered(true);
    tbBalanca->Open();
    if (tbBalanca->IsEmpty()) {
        const PVR::TScaleDefaults d;
        // The new row stays pending until Post, so leaving without saving adds nothing. The model
        // gets no default here.
        tbBalanca->Insert();
        tbBalanca->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(cash_);
        tbBalanca->FieldByName(QStringLiteral("BALANCA_PORTA"))->SetAsString(d.Porta);
        tbBalanca->FieldByName(QStringLiteral("BALANCA_PORTA_IP"))->SetAsString(d.PortaIp);
        tbBalanca->FieldByName(QStringLiteral("BALANCA_VELOCIDADE"))->SetAsString(d.Velocidade);
        tbBalanca->FieldByName(QStringLiteral("BALANCA_PORTA_SERIAL"))->SetAsString(d.PortaSerial);
    } else {
        tbBalanca->Edit();
    }
    cbModelo->SetFocus();
}

void TcadBalancaF::FormClose(TObject*, TCloseAction&)
{
    // Closing without "&Salvar" leaves the row as it was.
    if (tbBalanca->State() == dsInsert || tbBalanca->State() == dsEdit) tbBalanca->Cancel();
    if (dadosF) dadosF->KeepEnterKey = keepEnterKey_;
}

// Delete clears the model whichever list has the focus, leaving port and speed alone. Enter walks
// model, port, speed, save button; Escape walks back. On the first list Escape is consumed without
// moving.
void TcadBalancaF::ComboKeyDown(int index, Word& Key)
{
    TDBComboBox* order[] = {cbModelo, cbPorta, cbVelocidade};
    if (Key == VK_DELETE) {
        Key = 0;
        // After a post the table is back in browse state, where a field cannot be changed.
        if (tbBalanca->State() == dsBrowse) tbBalanca->Edit();
        // A choice still in the list is written first, so the clearing is what stays.
        cbModelo->UpdateRecord();
        tbBalanca->FieldByName(QStringLiteral("BALANCA_MODELO"))->Clear();
    } else if (Key == VK_RETURN) {
        Key = 0;
        // From speed, index 2, the sum is 3, past the last list, so the focus goes to the button.
        if (index + 1 < 3) order[index + 1]->SetFocus();
        else btnSalvar->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        if (index > 0) order[index - 1]->SetFocus();
    }
}

void TcadBalancaF::btnSalvarClick(TObject*)
{
    // Pushes choices still held by the lists into the row before it is posted. If Post raises, the
    // modal result is not set and the form stays open.
    for (TDBComboBox* c : {cbModelo, cbPorta, cbVelocidade}) c->UpdateRecord();
    if (tbBalanca->State() == dsInsert || tbBalanca->State() == dsEdit) tbBalanca->Post();
    SetModalResult(mrOk);
}

namespace cadBalanca {

// The ECF record comes first, then the data module's register number, then 1. With ECF "3" and
// register "2" the result is 3; with a blank ECF number it is 2; with both blank it is 1.
int StationCashNumber()
{
    if (dadosF && dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()) {
        const QString n = dadosF->qryECF->FieldByName(QStringLiteral("ECF_NRCAIXA"))->AsString();
        if (!n.trimmed().isEmpty()) return n.toInt();
    }
    const QString reg = dadosF ? dadosF->RegisterNumber : QString();
    return reg.trimmed().isEmpty() ? 1 : reg.toInt();
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadBalancaF"), [](TprincipalF&) {
        {
            // The inner block destroys the form, and with it the table, before the scale is
            // touched. The scale is deactivated whether or not the row was saved.
            TcadBalancaF form(cadVendaMercadoF, StationCashNumber());
            form.ShowModal();
        }
        // The next reading opens the port the row now names.
        if (dadosF && dadosF->RvdBAL1 && dadosF->RvdBAL1->Active()) dadosF->RvdBAL1->SetActive(false);
    });
}

} // namespace cadBalanca
