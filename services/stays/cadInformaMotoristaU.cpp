/*
 * Lets the user choose the driver, vehicle, depot and time of one rental line, then saves them or
 * composes a message to the driver. The constructor reads the line and fixes whether the dialog
 * works on its delivery or its pickup side; that choice holds until it closes. Combos are filled
 * from lists kept in the same order, so an index leads back to a code, and `quiet_` keeps values
 * set by code from acting like user input. Saving hands everything to
 * RentalDrivers::AssignDrivers, for the current line and those in Selecao, while the message
 * button works through the same set of lines.
 */
#include "services/stays/cadInformaMotoristaU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadSMSU.h"

namespace InfMotR = cadInformaMotoristaRules;

namespace {

// Used both to show the time and to parse it back, and it has to agree position by position with
// the edit mask of edtHora, or a time that was shown could not be read again on save.
const QString kInfMotFormatoHora = QStringLiteral("dd/MM/yyyy HH:mm");

// The combo holds only names, so the code comes from the list entry at the same position. This
// works only while combo and list are filled together, as InfMotPreenche does. No selection gives
// 0.
int InfMotCodigoDe(const InfMotR::TLista& lista, const TComboBox* cb)
{
    const int i = cb->ItemIndex();
    return i >= 0 && i < int(lista.size()) ? lista[size_t(i)].first : 0;
}

// A code that is not in the list, such as 0 or an inactive depot, leaves the combo with nothing
// selected.
void InfMotPreenche(TComboBox* cb, const InfMotR::TLista& lista, int codigo)
{
    cb->Items().Clear();
    int escolhido = -1;
    for (size_t i = 0; i < lista.size(); ++i) {
        cb->Items().Add(lista[i].second);
        if (lista[i].first == codigo) escolhido = int(i);
    }
    cb->SetItemIndex(escolhido);
}

} // namespace

// Builds the controls, loads the line, fills the controls and only then connects the handlers. The
// order matters: the initial fill must not run the change handlers, which would replace the
// vehicle stored on the line or open the vehicle search.
TcadInformaMotoristaF::TcadInformaMotoristaF(QWidget* owner, TDatabase* db, int venda, int item)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    SetName(QStringLiteral("cadInformaMotoristaF"));
    SetCaption(QStringLiteral("Informe o motorista"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::MakeLabel(this, QStringLiteral("Motorista"), {12, 12, 200, 18});
    cbMotorista = new TComboBox(this);
    cbMotorista->SetName(QStringLiteral("cbMotorista"));
    cbMotorista->SetStyle(csDropDownList);
    cbMotorista->SetBounds(12, 32, 300, 24);
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("Novo"));
    btnNovo->SetBounds(320, 30, 70, 28);
    vcl::MakeLabel(this, QStringLiteral("Veículo"), {12, 64, 200, 18});
    edtVeiculo = new TEdit(this);
    edtVeiculo->SetName(QStringLiteral("edtVeiculo"));
    edtVeiculo->SetBounds(12, 84, 378, 24);
    vcl::MakeLabel(this, QStringLiteral("Bairro Entrega"), {12, 116, 200, 18});
    edtBairro = new TEdit(this);
    edtBairro->SetName(QStringLiteral("edtBairro"));
    edtBairro->SetBounds(12, 136, 378, 24);
    edtBairro->SetReadOnly(true);
    edtBairro->SetTabStop(false);
    vcl::MakeLabel(this, QStringLiteral("Depósito "), {12, 168, 200, 18});
    cbDeposito = new TComboBox(this);
    cbDeposito->SetName(QStringLiteral("cbDeposito"));
    cbDeposito->SetStyle(csDropDownList);
    cbDeposito->SetBounds(12, 188, 378, 24);
    vcl::MakeLabel(this, QStringLiteral("Data/Hora passou:"), {12, 220, 200, 18});
    edtHora = new TMaskEdit(this);
    edtHora->SetName(QStringLiteral("edtHora"));
    // The 1 in the mask keeps the slashes and the colon in Text(), which the parse in
    // btnSalvarClick needs. A field left blank still contains those separators, so it is
    // recognised by failing to parse, not by being empty.
    edtHora->SetEditMask(QStringLiteral("!99/99/9999 99:99;1;_"));
    edtHora->SetBounds(12, 240, 140, 24);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(170, 276, 100, 30);
    btnMensagem = new TButton(this);
    btnMensagem->SetName(QStringLiteral("btnMensagem"));
    btnMensagem->SetCaption(QStringLiteral("SMS"));
    btnMensagem->SetBounds(290, 276, 100, 30);
    for (TButton* b : {btnSalvar, btnMensagem}) {
        b->SetHint(QStringLiteral("Tecla de Atalho = F4"));
        b->SetShowHint(true);
    }

    // The line as it stands: mode, the mode's driver and time, vehicle and depot.
    if (!InfMotR::LeLinha(*db_, venda, item, linha_)) {
        // LeLinha leaves linha_ at its defaults when the line is not found, so the keys are put in
        // by hand; Linhas, the save and the closing handler all depend on them.
        linha_.Venda = venda;
        linha_.Item = item;
    }
    pickup_ = InfMotR::ModoRetirada(linha_.Tipo, linha_.Fim);
    // Motorista2, HoraRetirada and VeiculoRetirada belong to the pickup side, Motorista,
    // HoraEntrega and VeiculoEntrega to the delivery side. The same mode has to choose all three,
    // or one side's driver would be shown with the other side's time.
    const int motorista = pickup_ ? linha_.Motorista2 : linha_.Motorista;
    QDateTime hora = pickup_ ? linha_.HoraRetirada : linha_.HoraEntrega;
    // With no driver yet on this side, the current time is proposed in place of any stored one,
    // and the save is told that this is a first assignment.
    if (motorista <= 0) {
        hora = QDateTime::currentDateTime();
        first_ = true;
    }
    CarregaMotoristas(motorista);
    depositos_ = InfMotR::Depositos(*db_);
    // The neighbourhood's depot goes before the one stored on the line. If the neighbourhood gives
    // 7 and the line has 3, the combo opens on 7; if it gives 0, on 3.
    const int doBairro = InfMotR::DepositoDoBairro(*db_, linha_.Bairro);
    InfMotPreenche(cbDeposito, depositos_, doBairro > 0 ? doBairro : linha_.Deposito);
    edtBairro->SetText(linha_.BairroEntrega);
    edtHora->SetText(hora.isValid() ? hora.toString(kInfMotFormatoHora) : QString());
    MostraVeiculo(pickup_ ? linha_.VeiculoRetirada : linha_.VeiculoEntrega);
    btnNovo->SetEnabled(principalF && PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")));

    cbMotorista->OnChange = [this](TObject* s) { cbMotoristaChange(s); };
    edtVeiculo->OnChange = [this](TObject* s) { edtVeiculoChange(s); };
    edtVeiculo->OnClick = [this](TObject*) { edtVeiculo->SelectAll(); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnMensagem->OnClick = [this](TObject* s) { btnMensagemClick(s); };
    // Delete is the way to clear a drop-down list that has no blank entry. The change handler is
    // called explicitly so that the vehicle is cleared along with the driver. Setting k to 0
    // consumes the key before the combo acts on it.
    cbMotorista->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            cbMotorista->SetItemIndex(-1);
            cbMotoristaChange(cbMotorista);
        } else if (k == VK_RETURN) {
            k = 0;
            cbDeposito->SetFocus();
        }
    };
    cbDeposito->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            cbDeposito->SetItemIndex(-1);
        } else if (k == VK_RETURN) {
            k = 0;
            edtHora->SetFocus();
        }
    };
    // Key preview lets the form see F4 before the focused control, and clearing the key stops a
    // focused combo from dropping its list open as well.
    OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_F4) return;
        k = 0;
        btnSalvar->Click();
    };
    OnClose = [this](TObject*, TCloseAction&) {
        // Nothing was written unless saved; the mark this opening placed goes in every case.
        if (!Saved && MarkedInAttendance) RentalDrivers::ClearAttendance(*db_, linha_.Venda);
    };
    SetClientSize(402, 318);
    DoCreate();
}

// The code is passed as the driver to keep, so an inactive one remains selectable. `quiet_`
// prevents the refill from running cbMotoristaChange, which would overwrite the vehicle on screen
// with the driver's own.
void TcadInformaMotoristaF::CarregaMotoristas(int codigo)
{
    motoristas_ = InfMotR::Motoristas(*db_, codigo);
    quiet_ = true;
    InfMotPreenche(cbMotorista, motoristas_, codigo);
    quiet_ = false;
}

void TcadInformaMotoristaF::MostraVeiculo(int codigo)
{
    const QString texto = codigo > 0 ? InfMotR::TextoVeiculo(*db_, codigo) : QString();
    // The code is kept only if the vehicle has a text to show. An inactive or unknown vehicle
    // therefore appears as blank and is saved as -1, so what is stored matches what the user sees.
    vehicle_ = texto.isEmpty() ? -1 : codigo;
    quiet_ = true;
    edtVeiculo->SetText(texto);
    quiet_ = false;
}

int TcadInformaMotoristaF::Motorista() const { return InfMotCodigoDe(motoristas_, cbMotorista); }

int TcadInformaMotoristaF::Deposito() const { return InfMotCodigoDe(depositos_, cbDeposito); }

// Choosing another driver replaces the vehicle, even one picked by hand, with that driver's own.
// With no driver, or one without an active vehicle, the lookup returns -1 and the field is
// emptied.
void TcadInformaMotoristaF::cbMotoristaChange(TObject*)
{
    if (quiet_) return;
    MostraVeiculo(InfMotR::VeiculoDoMotorista(*db_, Motorista()));
}

// Typed text is never taken as a vehicle by itself: any change that leaves text opens the search
// with it, and the code and text then both come from the search. Emptying the field just drops the
// vehicle.
void TcadInformaMotoristaF::edtVeiculoChange(TObject*)
{
    if (quiet_) return;
    const QString texto = edtVeiculo->Text();
    if (texto.trimmed().isEmpty()) {
        vehicle_ = -1;
        return;
    }
    TcadBuscaVeiculoF busca(this, db_);
    busca.suiEdit1->SetText(texto);
    busca.ShowModal();
    vehicle_ = busca.VehicleCode;
    // Writing the result back changes the edit again; without `quiet_` that would open the search
    // a second time.
    quiet_ = true;
    edtVeiculo->SetText(busca.VehicleText);
    quiet_ = false;
}

void TcadInformaMotoristaF::btnNovoClick(TObject*)
{
    if (principalF) PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF);
    // Reloads so that an employee just registered appears in the list, and passes the current
    // choice so that it stays selected.
    CarregaMotoristas(Motorista());
}

// The line on screen is included exactly when Selecao does not already hold it. With Selecao
// {(10,1), (10,2)} and (10,2) on screen the result is those two lines; with (10,3) on screen it
// has three. An empty Selecao gives the current line alone.
std::vector<RentalDrivers::TLine> TcadInformaMotoristaF::Linhas() const
{
    std::vector<RentalDrivers::TLine> linhas;
    const RentalDrivers::TLine atual{linha_.Venda, linha_.Item};
    bool tem = false;
    for (const RentalDrivers::TLine& l : Selecao) {
        linhas.push_back(l);
        tem = tem || (l.Sale == atual.Sale && l.Item == atual.Item);
    }
    if (!tem) linhas.push_back(atual);
    return linhas;
}

void TcadInformaMotoristaF::btnSalvarClick(TObject*)
{
    const QDateTime hora = QDateTime::fromString(edtHora->Text(), kInfMotFormatoHora);
    const int motorista = Motorista();
    // The time is required only with a driver. With none selected the save goes on, passing driver
    // 0 and possibly an invalid time, which is how a driver is removed from the line.
    if (motorista > 0 && !hora.isValid()) {
        MessageDlg(QStringLiteral("Data/Hora inválida!"), mtWarning, {mbOK});
        edtHora->SetFocus();
        return;
    }
    RentalDrivers::TDriverAssignment a;
    a.Lines = Linhas();
    a.Shown = {linha_.Venda, linha_.Item};
    a.Pickup = pickup_;
    // Only the side being edited takes the driver from the combo; the other side passes back the
    // one read when the dialog opened.
    a.DeliveryDriver = pickup_ ? linha_.Motorista : motorista;
    a.PickupDriver = pickup_ ? motorista : linha_.Motorista2;
    a.Time = hora;
    a.Vehicle = vehicle_;
    a.Depot = Deposito();
    a.FirstAssignment = first_;
    a.User = dadosF ? dadosF->UserCode : 0;
    RentalDrivers::AssignDrivers(*db_, a);
    // Set only after AssignDrivers has returned, so an exception there leaves the dialog open and
    // unsaved, and closing it still removes the attendance mark.
    Saved = true;
    SetModalResult(mrOk);
}

// Opens one message dialog after another, one for each line, all with the same name and phone of
// the driver selected on screen. Each line is read again from the database, so the text reflects
// what is stored, and a line that no longer exists is skipped.
void TcadInformaMotoristaF::btnMensagemClick(TObject*)
{
    const int motorista = Motorista();
    const QString nome = cbMotorista->ItemIndex() >= 0 ? cbMotorista->Text() : QString();
    const QString telefone = InfMotR::TelefoneDoMotorista(*db_, motorista);
    for (const RentalDrivers::TLine& l : Linhas()) {
        InfMotR::TLinha linha;
        if (!InfMotR::LeLinha(*db_, l.Sale, l.Item, linha)) continue;
        // The depot shown for the line on screen is the screen's; the others show their own.
        int deposito = linha.Deposito;
        if (l.Sale == linha_.Venda && l.Item == linha_.Item) deposito = Deposito();
        // The name is looked up among the active depots loaded at opening. A depot outside that
        // list leaves the name empty, and the message then has no "(DEP.=" part.
        QString nomeDeposito;
        for (const auto& d : depositos_)
            if (d.first == deposito) nomeDeposito = d.second;
        TcadSMSF sms(this, db_);
        sms.edtDestinatario->SetText(nome);
        sms.edtTelefone->SetText(telefone);
        sms.memMensagem->SetText(InfMotR::MensagemMotorista(linha, nomeDeposito));
        sms.memMensagemChange(sms.memMensagem);
        sms.ShowModal();
    }
}
