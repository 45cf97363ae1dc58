/*
 * Runs the screen that opens a service order. The constructor builds the controls and reads the
 * company and user defaults; FormShow then fills the lists and proposes a number, a date and the
 * remarks. Combo boxes hold only names, so parallel lists keep the codes at the same positions and
 * must be refilled together with them. The customer is held as a code in ChosenCustomer, and the
 * box merely shows the name. Saving checks the input, gathers it into one order and passes it to
 * CadAbrirOSRules, which may store it under a different number.
 */
#include "services/orders/CadAbrirOSU.h"

#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "people/PeopleCommon.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/orders/CadAbrirOSRules.h"
#include "services/orders/OSRules.h"

#include <QDate>

namespace {
// Used both when the box is created and when it is set up for kilometres, so the two limits stay
// equal.
constexpr int kAssetLength = 9;
// The same format writes the proposed date and reads it back on saving. Its ten characters match
// the length limit of the date box. In Qt, "MM" is the month and "mm" would be minutes.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

TCadAbrirOSF::TCadAbrirOSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadAbrirOSF"));
    SetCaption(QStringLiteral("Abrindo O.S."));
    SetClientSize(780, 560);
    SetPosition(poScreenCenter);
    // The form must see keys before the focused control does, or F3 and F4 would not reach
    // FormKeyDown from inside the boxes.
    SetKeyPreview(true);
    // The defaults are taken only from queries already open. Otherwise the members keep their
    // initial values and the screen still opens.
    if (dadosF) {
        if (dadosF->qryEmpresa && dadosF->qryEmpresa->Active()) {
            LineOfBusiness = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString();
            // FindField gives null for a column the query does not have, so a missing column is
            // treated like an empty one.
            TField* consumer = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_COD_CONSUMIDOR"));
            if (consumer && !consumer->IsNull()) DefaultConsumer = consumer->AsInteger();
        }
        if (dadosF->qryUsuarios && dadosF->qryUsuarios->Active()) {
            TField* employee = dadosF->qryUsuarios->FindField(QStringLiteral("COD_FUNCIONARIO"));
            if (employee && !employee->IsNull()) UserEmployee = employee->AsInteger();
        }
    }

    const vcl::TLabels label(this, 18);
    // Takes the same x and y as the caption above it and places the box 18 lower. A maxLength of 0
    // sets no limit, as for the customer's name.
    auto edit = [this](const char* name, int x, int y, int w, int maxLength) {
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetCharCase(ecUpperCase);
        if (maxLength > 0) e->SetMaxLength(maxLength);
        e->SetBounds(x, y + 18, w, 24);
        return e;
    };
    auto list = [this](const char* name, int x, int y, int w) {
        auto* c = new TComboBox(this);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        c->SetBounds(x, y + 18, w, 24);
        // A drop-down list cannot be emptied by typing, so Delete is the way back to no choice.
        c->OnKeyDown = [c](TObject*, Word& k, TShiftState) {
            if (k == VK_DELETE) c->SetItemIndex(-1);
        };
        return c;
    };
    auto button = [this](const char* name, const QString& caption, int x, int y, int w, TNotifyEvent click) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, y, w, 26);
        b->OnClick = std::move(click);
        return b;
    };
    auto memo = [this](const char* name, int x, int y, int w, int h) {
        auto* m = new TMemo(this);
        m->SetName(QLatin1String(name));
        m->SetBounds(x, y + 18, w, h);
        return m;
    };

    label(QStringLiteral("Nº O.S."), 10, 10, 80);
    // Nine digits fit an int: the largest entry, 999999999, is below 2147483647, so toInt does not
    // overflow.
    edtNrOS = edit("edtNrOS", 10, 10, 80, 9);
    edtNrOS->OnExit = [this](TObject* s) { edtNrOSExit(s); };
    label(QStringLiteral("Cliente*"), 100, 10, 400);
    edtCliente = edit("edtCliente", 100, 10, 520, 0);
    edtCliente->OnChange = [this](TObject* s) { edtClienteChange(s); };
    edtCliente->OnClick = [this](TObject*) { edtCliente->SelectAll(); };
    btnNovoCliente =
        button("btnNovoCliente", QStringLiteral("Novo"), 630, 28, 70, [this](TObject* s) { btnNovoClienteClick(s); });

    lblDtEntrada = label(QString(), 10, 56, 160);
    edtDtEntrada = edit("edtDtEntrada", 10, 56, 130, 10);
    edtDtEntrada->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Delete empties the date at once, while Backspace does so only when the box is already
        // blank and otherwise erases normally. Either way the key is consumed and the focus moves
        // on.
        if (k == VK_DELETE || (k == VK_BACK && edtDtEntrada->Text().trimmed().isEmpty())) {
            edtDtEntrada->Clear();
            k = 0;
            SelectNext(edtDtEntrada, true, true);
        }
    };
    edtDtEntrada->OnClick = [this](TObject*) {
        edtDtEntrada->SetSelStart(0);
        // 14 is more than the ten characters the box can hold, so the whole date is selected and
        // typing replaces it.
        edtDtEntrada->SetSelLength(14);
    };
    label(QStringLiteral("Departamento*"), 180, 56, 200);
    cbDepartamento = list("cbDepartamento", 180, 56, 220);
    btnNovoDepartamento = button("btnNovoDepartamento", QStringLiteral("No&vo"), 405, 74, 60,
                                 [this](TObject* s) { btnNovoDepartamentoClick(s); });
    label(QStringLiteral("Funcionário"), 475, 56, 200);
    cbFuncionario = list("cbFuncionario", 475, 56, 230);
    btnNovoFuncionario = button("btnNovoFuncionario", QStringLiteral("N&ovo"), 710, 74, 60,
                                [this](TObject* s) { btnNovoFuncionarioClick(s); });

    lblFrota = label(QStringLiteral("Frota do Cliente"), 10, 102, 300);
    cbFrota = list("cbFrota", 10, 102, 620);
    cbFrota->OnChange = [this](TObject* s) { cbFrotaChange(s); };
    btnNovoFrota =
        button("btnNovoFrota", QStringLiteral("&Novo"), 640, 120, 70, [this](TObject* s) { btnNovoFrotaClick(s); });

    lblAparelho = label(QString(), 10, 148, 250);
    edtAparelho = edit("edtAparelho", 10, 148, 250, 100);
    lblMarca = label(QString(), 270, 148, 180);
    edtMarca = edit("edtMarca", 270, 148, 180, 100);
    edtMarca->OnClick = [this](TObject*) {
        edtMarca->SetSelStart(0);
        edtMarca->SetSelLength(20);
    };
    lblModelo = label(QString(), 460, 148, 150);
    edtModelo = edit("edtModelo", 460, 148, 150, 100);
    lblAnoChassis = label(QString(), 620, 148, 150);
    edtAnoChassis = edit("edtAnoChassis", 620, 148, 150, 50);
    lblNrSerie = label(QString(), 10, 194, 250);
    edtNrSerie = edit("edtNrSerie", 10, 194, 250, 60);
    lblPatrimonio = label(QString(), 270, 194, 180);
    edtPatrimonio = edit("edtPatrimonio", 270, 194, 180, kAssetLength);

    lblAcessorios = label(QString(), 10, 240, 380);
    mmAcessorios = memo("mmAcessorios", 10, 240, 375, 96);
    label(QStringLiteral("Defeito Informado"), 395, 240, 375);
    mmDefeito = memo("mmDefeito", 395, 240, 375, 96);
    label(QStringLiteral("Observações"), 10, 358, 760);
    mmObservacoes = memo("mmObservacoes", 10, 358, 760, 96);
    btnObsPadrao =
        button("btnObsPadrao", QStringLiteral("Clique aqui para definir esta observação como padrão p/ todas O.S."), 10,
               476, 760, [this](TObject* s) { btnObsPadraoClick(s); });
    // The three memos share the capitals, but the five-line limit covers only accessories and
    // defect. Remarks get no exit handler, and FiveLinesKeyPress lets them have further lines.
    for (TMemo* m : {mmAcessorios, mmDefeito, mmObservacoes}) {
        m->OnKeyPress = [this, m](TObject*, QChar& k) { FiveLinesKeyPress(m, k); };
        if (m != mmObservacoes) m->OnExit = [this, m](TObject*) { FiveLinesExit(m); };
    }
    mmAcessorios->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            edtPatrimonio->SetFocus();
        }
    };
    // Changes made by code can arrive here as well, which is why FormShow disables the button
    // after it has filled the memo.
    mmObservacoes->OnChange = [this](TObject*) { btnObsPadrao->SetEnabled(true); };

    btnSalvar =
        button("btnSalvar", QStringLiteral("F4 - Salvar"), 480, 518, 140, [this](TObject* s) { btnSalvarClick(s); });
    btnSair = button("btnSair", QStringLiteral("F3 - Sair / Cancelar"), 630, 518, 140,
                     [this](TObject* s) { btnSairClick(s); });

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TCadAbrirOSF::~TCadAbrirOSF() = default;

// Fills the names and departments_ in step, so position i in one is position i in the other. The
// selection is not kept; a caller that needs it must save the code first and look it up again.
void TCadAbrirOSF::LoadDepartments()
{
    cbDepartamento->Items().Clear();
    departments_.clear();
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("select cod_departamento, departamento from departamentos order by departamento"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbDepartamento->Items().Add(q.Fields(1)->AsString());
        departments_ << q.Fields(0)->AsInteger();
    }
}

void TCadAbrirOSF::LoadEmployees()
{
    // The choice is remembered by code, because positions move: a new name sorted earlier turns
    // index 2 into 3.
    const int chosen = cbFuncionario->ItemIndex() >= 0 ? employees_.value(cbFuncionario->ItemIndex()) : 0;
    cbFuncionario->Items().Clear();
    employees_.clear();
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "select cod_funcionario, nm_funcionario from funcionario where func_status = 'ATIVO' order by nm_funcionario"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbFuncionario->Items().Add(q.Fields(1)->AsString());
        employees_ << q.Fields(0)->AsInteger();
    }
    // indexOf gives -1 for a code no longer listed, such as an employee who is not active any
    // more, and that leaves nothing selected.
    cbFuncionario->SetItemIndex(int(employees_.indexOf(chosen)));
}

// Fits captions and fleet controls to the company's line of business. It reads LineOfBusiness when
// called, so a value set before the form is shown takes effect.
void TCadAbrirOSF::ApplyLineOfBusiness()
{
    const OSRules::TCaptions c = OSRules::Captions(OSRules::KindOf(LineOfBusiness), OSRules::TScreen::Opening);
    lblAparelho->SetCaption(c.Aparelho);
    lblMarca->SetCaption(c.Marca);
    lblModelo->SetCaption(c.Modelo);
    lblAnoChassis->SetCaption(c.AnoChassis);
    lblNrSerie->SetCaption(c.NrSerie);
    lblPatrimonio->SetCaption(c.Asset);
    lblDtEntrada->SetCaption(c.DtEntrada);
    lblAcessorios->SetCaption(c.Acessorios);
    // The odometer is a number: the box takes digits only then.
    if (c.AssetIsKilometres) edtPatrimonio->SetMaxLength(kAssetLength);
    // btnSalvarClick repeats this test, so a hidden fleet list cannot add a vehicle to the order.
    const bool fleet = OSRules::FleetOnOpening(LineOfBusiness);
    lblFrota->SetVisible(fleet);
    cbFrota->SetVisible(fleet);
    btnNovoFrota->SetVisible(fleet);
}

void TCadAbrirOSF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    LoadEmployees();
    LoadDepartments();
    // A successful save disables both buttons, so they are enabled again for the next showing.
    btnSalvar->SetEnabled(true);
    btnSair->SetEnabled(true);
    btnNovoFuncionario->SetEnabled(PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")));
    // This is a proposal. If the number is taken before the order is saved, Store finds another
    // and reports it.
    edtNrOS->SetText(QString::number(OSRules::NextNumber(*db_)));
    // Needs the list loaded above. A user without an active employee record gets -1, meaning no
    // selection.
    cbFuncionario->SetItemIndex(UserEmployee > 0 ? int(employees_.indexOf(UserEmployee)) : -1);
    edtDtEntrada->SetText(QDate::currentDate().toString(kDateFormat));
    mmObservacoes->SetText(CadAbrirOSRules::DefaultRemarks(*db_));
    // Must follow the SetText above, which can enable the button through OnChange.
    btnObsPadrao->SetEnabled(false);
    ApplyLineOfBusiness();
    // An employee selected from the login is locked; the list stays open only when nobody was
    // found.
    cbFuncionario->SetEnabled(cbFuncionario->ItemIndex() < 0);
    edtCliente->SetFocus();
}

void TCadAbrirOSF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Leaves Alt combinations alone, so Alt+F4 does not save the order.
    if (Shift.Contains(ssAlt)) return;
    if (Key == VK_F4 && btnSalvar->Enabled()) {
        Key = 0;
        btnSalvarClick(btnSalvar);
    } else if (Key == VK_F3 && btnSair->Enabled()) {
        Key = 0;
        btnSairClick(btnSair);
    }
}

void TCadAbrirOSF::edtNrOSExit(TObject*)
{
    // Blank, zero and non-numeric texts all convert to 0 or less and are replaced by a newly
    // proposed number.
    const int number = edtNrOS->Text().trimmed().toInt();
    if (number <= 0) {
        edtNrOS->SetText(QString::number(OSRules::NextNumber(*db_)));
        edtNrOS->SetColor(clWindow);
        return;
    }
    // A taken number turns the box red and brings the focus back until it is changed. This is an
    // early warning; the number is settled in Store.
    if (OSRules::NumberTaken(*db_, number)) {
        MessageDlg(OSRules::NumberTakenMessage(), mtInformation, {mbOK});
        edtNrOS->SetColor(clRed);
        edtNrOS->SetFocus();
        return;
    }
    edtNrOS->SetColor(clWindow);
}

// Typing here does not edit a name but opens the search. Typing "M" opens it with "M" filled in,
// and on return the box shows the name found, or nothing if the search ended without one.
void TCadAbrirOSF::edtClienteChange(TObject*)
{
    edtCliente->SetHint(edtCliente->Text());
    // Set while code writes the name. Without this return the write below would open the search
    // again.
    if (settingCustomer_) return;
    // The old code is dropped before the search, so it cannot remain beside a different text.
    ChosenCustomer = -1;
    TcadBuscaClienteF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(edtCliente->Text());
    lookup.ShowModal();
    ChosenCustomer = lookup.CustomerCode >= 0 ? lookup.CustomerCode : -1;
    settingCustomer_ = true;
    edtCliente->SetText(ChosenCustomer >= 0 ? lookup.CustomerName : QString());
    settingCustomer_ = false;
    edtCliente->SetHint(edtCliente->Text());
    SelectNext(edtCliente, true, true);
}

// Opens the customer form and takes over a customer saved there. If none was saved, the earlier
// choice and its name stay as they were.
void TCadAbrirOSF::btnNovoClienteClick(TObject*)
{
    if (dadosF) dadosF->SavedCustomerCode = -1;
    TCadClientesF form(nullptr, db_);
    form.ReturnMode = true;
    // Reset before showing, so that a positive code afterwards means a customer was saved during
    // this visit.
    form.SavedCustomerCode = -1;
    form.ShowModal();
    if (form.SavedCustomerCode > 0 && !form.SavedCustomerName.isEmpty()) {
        // The flag keeps edtClienteChange from clearing the choice and opening the search over the
        // name just saved.
        settingCustomer_ = true;
        edtCliente->SetText(form.SavedCustomerName);
        settingCustomer_ = false;
        ChosenCustomer = form.SavedCustomerCode;
    }
}

void TCadAbrirOSF::btnNovoDepartamentoClick(TObject*)
{
    {
        TcadDepartamentosF form(nullptr, db_);
        form.ShowModal();
    }
    // The code is read before the reload empties departments_. With no selection, -1 is looked up
    // and nothing is selected again.
    const int chosen = cbDepartamento->ItemIndex() >= 0 ? departments_.value(cbDepartamento->ItemIndex()) : -1;
    LoadDepartments();
    cbDepartamento->SetItemIndex(int(departments_.indexOf(chosen)));
}

void TCadAbrirOSF::btnNovoFuncionarioClick(TObject*)
{
    // The list is reloaded only if the screen could be opened; LoadEmployees keeps the current
    // choice.
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF)) return;
    LoadEmployees();
}

void TCadAbrirOSF::btnNovoFrotaClick(TObject*)
{
    {
        TCadClientesF form(nullptr, db_);
        form.ShowModal();
    }
    BuildFleet();
}

// Reloads the vehicles of the chosen customer, with FleetCodes in the order of the entries.
// Without a customer both lists stay empty, and the earlier vehicle selection is lost in either
// case.
void TCadAbrirOSF::BuildFleet()
{
    cbFrota->Items().Clear();
    FleetCodes.clear();
    if (ChosenCustomer >= 0) {
        const OSRules::TFleet fleet = OSRules::LoadFleet(*db_, ChosenCustomer);
        for (const QString& e : fleet.Entries) cbFrota->Items().Add(e);
        FleetCodes = fleet.Codes;
    }
    // Called directly so that the equipment boxes match the emptied selection, whether or not the
    // control reports the change itself.
    cbFrotaChange(cbFrota);
}

// A fleet vehicle replaces the typed equipment, so those five boxes are cleared and locked,
// matching the columns Store leaves null. The cleared text does not come back when the vehicle is
// deselected. The asset box stays usable, since its value is stored for a vehicle too.
void TCadAbrirOSF::cbFrotaChange(TObject*)
{
    const bool vehicle = cbFrota->ItemIndex() >= 0;
    for (TEdit* e : {edtAparelho, edtMarca, edtModelo, edtAnoChassis, edtNrSerie}) {
        if (vehicle) e->Clear();
        e->SetEnabled(!vehicle);
    }
    for (TLabel* l : {lblAparelho, lblMarca, lblModelo, lblAnoChassis, lblNrSerie}) l->SetEnabled(!vehicle);
}

void TCadAbrirOSF::FiveLinesKeyPress(TMemo* memo, QChar& Key)
{
    if ((Key == QLatin1Char('\r') || Key == QLatin1Char('\n')) && memo != mmObservacoes) {
        // A sixth line is never started.
        const QString before = memo->Text().left(memo->SelStart());
        // Only breaks before the caret count. On line five there are four, so Enter is dropped. On
        // line two of a full box there is one, so Enter passes and FiveLinesExit shortens the text
        // later.
        if (before.count(QLatin1Char('\n')) >= 4) Key = QChar();
        return;
    }
    Key = CadAbrirOSRules::Capital(Key);
}

void TCadAbrirOSF::FiveLinesExit(TMemo* memo)
{
    const QString cut = CadAbrirOSRules::CutToFiveLines(memo->Text());
    // Writing only a changed text spares the memo a needless change event and keeps its caret.
    if (cut != memo->Text()) memo->SetText(cut);
}

void TCadAbrirOSF::btnObsPadraoClick(TObject*)
{
    // Takes effect at once for later orders, even if this one is never saved.
    CadAbrirOSRules::StoreDefaultRemarks(*db_, mmObservacoes->Text());
    btnObsPadrao->SetEnabled(false);
}

void TCadAbrirOSF::btnSalvarClick(TObject*)
{
    // F4 can save while the caret is still in a memo, before its OnExit has run, so the limit is
    // applied here too.
    for (TMemo* m : {mmAcessorios, mmDefeito}) FiveLinesExit(m);
    CadAbrirOSRules::TNewOrder o;
    // An order without a chosen customer goes to the company's default consumer, and is refused
    // only when there is none.
    o.Customer = CadAbrirOSRules::CustomerToStore(ChosenCustomer, DefaultConsumer);
    if (o.Customer <= 0) {
        MessageDlg(CadAbrirOSRules::CustomerMissingMessage(), mtInformation, {mbOK});
        edtCliente->SetFocus();
        return;
    }
    o.Number = edtNrOS->Text().trimmed().toInt();
    const QDate entry = QDate::fromString(edtDtEntrada->Text().trimmed(), kDateFormat);
    // An invalid date becomes 0 only for the moment; the check further down refuses it before
    // anything is stored.
    o.Entrada = entry.isValid() ? rtl::EncodeDate(entry.year(), entry.month(), entry.day()) : 0;
    o.Employee = cbFuncionario->ItemIndex() >= 0 ? employees_.value(cbFuncionario->ItemIndex()) : 0;
    o.Department = cbDepartamento->ItemIndex() >= 0 ? departments_.value(cbDepartamento->ItemIndex()) : 0;
    o.Fleet = OSRules::FleetOnOpening(LineOfBusiness) && cbFrota->ItemIndex() >= 0
                  ? FleetCodes.value(cbFrota->ItemIndex())
                  : 0;
    o.Aparelho = edtAparelho->Text().trimmed();
    o.Marca = edtMarca->Text().trimmed();
    o.Modelo = edtModelo->Text().trimmed();
    o.AnoChassis = edtAnoChassis->Text().trimmed();
    o.NrSerie = edtNrSerie->Text().trimmed();
    if (OSRules::Captions(OSRules::KindOf(LineOfBusiness), OSRules::TScreen::Opening).AssetIsKilometres) {
        // There are three outcomes: no value means the text is not acceptable and stops the save,
        // a null means the box was blank and leaves the field unset, and otherwise the number is
        // stored.
        const std::optional<QVariant> km = OSRules::TypedKilometres(edtPatrimonio->Text());
        if (!km) {
            MessageDlg(OSRules::kInvalidKilometres, mtInformation, {mbOK});
            edtPatrimonio->SetFocus();
            return;
        }
        if (!km->isNull()) o.Kilometragem = *km;
    } else {
        o.NrPatrimonio = edtPatrimonio->Text().trimmed();
    }
    o.Acessorios = mmAcessorios->Text();
    o.Defeito = mmDefeito->Text();
    // The remarks are passed as typed, while the other two memos were trimmed and cut above.
    o.Observacoes = mmObservacoes->Text();
    if (!entry.isValid()) {
        // The entry date is required: the order stays on screen.
        MessageDlg(QStringLiteral("Campo obrigatório: ") + lblDtEntrada->Caption(), mtInformation, {mbOK});
        edtDtEntrada->SetFocus();
        return;
    }
    QString message;
    StoredNumber = CadAbrirOSRules::Store(*db_, o, &message);
    // Shows the number really used, which can differ from the one typed; the message then tells
    // the user about it.
    edtNrOS->SetText(QString::number(StoredNumber));
    if (!message.isEmpty()) MessageDlg(message, mtInformation, {mbOK});
    Stored = true;
    MessageDlg(QStringLiteral("O.S aberta com Sucesso!"), mtInformation, {mbOK});
    // FormKeyDown acts only on enabled buttons, so from here F4 cannot store the order a second
    // time.
    btnSalvar->SetEnabled(false);
    btnSair->SetEnabled(false);
    Close();
}

void TCadAbrirOSF::btnSairClick(TObject*)
{
    // F3 arrives here as well. Any answer other than Yes keeps the form open with its contents.
    if (MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Close();
}
