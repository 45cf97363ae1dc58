/*
 * Runs the reservation screen: one reservation in the edit boxes, and the chosen vehicle's trips
 * in a grid below. Codes picked in the search forms are kept in Veiculo, Cliente, Origem and
 * Destino, while the boxes hold only the matching text. Codigo tells a loaded reservation from a
 * new one and steers the date check, the save and the row colours. Leaving a date box sets
 * datasVermelhas_, which the save hands to the rules. LimpaCampos returns the screen to a new
 * reservation and ends each completed save or deletion.
 */
#include "services/office/cadReservaViagemU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "fiscal/issuing/cadBuscaMunicipioU.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaVeiculoU.h"
#include "people/cadVeiculosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/cadMunicipiosU.h"
#include "services/office/cadReservaViagemRules.h"
#include "services/office/pesqReservasViagemU.h"

namespace {

namespace R = cadReservaViagemRules;

// TColor holds its bytes as blue, green, red from high to low, so 0x0000FF is red and 0x00FFFF is
// yellow.
constexpr TColor kLime = 0x00FF00;
constexpr TColor kOrange = 0x0080FF; // RGB FF 80 00
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGrey = 0xE5E5E5;
constexpr TColor kYellow = 0x00FFFF;

// Tells a box with a date begun in it from one that is empty or holds only separators, such as "
// /  /    ".
bool TemDigito(const QString& text)
{
    for (QChar c : text)
        if (c.isDigit()) return true;
    return false;
}

} // namespace

// The controls are built first, then the query and the handlers, and LimpaCampos comes near the
// end because it closes the query and touches boxes from several groups.
TcadReservaViagemF::TcadReservaViagemF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadReservaViagemF"));
    SetCaption(QStringLiteral("Reserva de Veículos"));
    SetClientSize(760, 560);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    auto grupo = [this](const char* name, const QString& caption, vcl::TBounds b) {
        auto* g = vcl::Make<TGroupBox>(this, QLatin1String(name), b);
        g->SetCaption(caption);
        return g;
    };
    auto texto = [](QWidget* parent, const char* name, vcl::TBounds b, bool lookup) {
        auto* e = vcl::Make<TFlatEdit>(parent, QLatin1String(name), b);
        e->SetCharCase(ecUpperCase);
        e->SetMaxLength(150);
        // Yellow marks the four boxes where typing opens a search form.
        if (lookup) e->SetColor(kYellow);
        e->SetShowHint(true);
        return e;
    };
    auto dataEdit = [](QWidget* parent, const char* name, vcl::TBounds b) {
        auto* e = vcl::Make<TFlatEdit>(parent, QLatin1String(name), b);
        e->SetMirav_Tipo(Tmiravtipo::Data);
        return e;
    };
    auto novo = [](QWidget* parent, const char* name, vcl::TBounds b) {
        return vcl::Make<TButton>(parent, QLatin1String(name), QStringLiteral("Novo"), b);
    };

    gbVeiculo = grupo("gbVeiculo", QStringLiteral(" Veículo "), {8, 8, 360, 120});
    vcl::MakeLabel(gbVeiculo, QStringLiteral("Veículo:"), {8, 20, 120, 18});
    edtVeiculo = texto(gbVeiculo, "edtVeiculo", {8, 38, 260, 24}, true);
    btnNovoVeiculo = novo(gbVeiculo, "btnNovoVeiculo", {276, 36, 72, 28});
    vcl::MakeLabel(gbVeiculo, QStringLiteral("Data Saída:"), {8, 68, 110, 18});
    edtSaida = dataEdit(gbVeiculo, "edtSaida", {8, 86, 110, 24});
    vcl::MakeLabel(gbVeiculo, QStringLiteral("Data Retorno:"), {130, 68, 110, 18});
    edtRetorno = dataEdit(gbVeiculo, "edtRetorno", {130, 86, 110, 24});

    gbStatus = grupo("gbStatus", QStringLiteral(" Status Atual "), {376, 8, 376, 60});
    lblStatus = vcl::MakeLabel(gbStatus, QStringLiteral("INCLUINDO"), {8, 20, 360, 32});
    lblStatus->SetName(QStringLiteral("lblStatus"));
    lblStatus->SetAutoSize(false);
    lblStatus->SetAlignment(taCenter);
    lblStatus->Font().SetSize(14);
    lblStatus->Font().SetStyle(fsBold);
    // The label must be opaque for the background colour set by Modo to show.
    lblStatus->SetTransparent(false);

    gbDestino = grupo("gbDestino", QStringLiteral(" Destino "), {8, 132, 744, 112});
    vcl::MakeLabel(gbDestino, QStringLiteral("Cliente:"), {8, 20, 120, 18});
    edtCliente = texto(gbDestino, "edtCliente", {8, 38, 300, 24}, true);
    btnNovoCliente = novo(gbDestino, "btnNovoCliente", {314, 36, 62, 28});
    vcl::MakeLabel(gbDestino, QStringLiteral("Origem:"), {384, 20, 120, 18});
    edtOrigem = texto(gbDestino, "edtOrigem", {384, 38, 280, 24}, true);
    btnNovoOrigem = novo(gbDestino, "btnNovoOrigem", {670, 36, 62, 28});
    vcl::MakeLabel(gbDestino, QStringLiteral("Destino:"), {8, 66, 120, 18});
    edtDestino = texto(gbDestino, "edtDestino", {8, 84, 300, 24}, true);
    btnNovoDestino = novo(gbDestino, "btnNovoDestino", {314, 82, 62, 28});
    vcl::MakeLabel(gbDestino, QStringLiteral("Distância (KM):"), {384, 66, 120, 18});
    edtDistancia = vcl::Make<TFlatEdit>(gbDestino, QStringLiteral("edtDistancia"), {384, 84, 120, 24});
    edtDistancia->SetMirav_Tipo(Tmiravtipo::Numero);
    // No decimals, because Save converts the distance to a whole number.
    edtDistancia->SetMirav_Casasdecimais(0);
    vcl::MakeLabel(gbDestino, QStringLiteral("Valor (R$):"), {516, 66, 140, 18});
    edtValor = vcl::Make<TFlatEdit>(gbDestino, QStringLiteral("edtValor"), {516, 84, 140, 24});
    edtValor->SetMirav_Tipo(Tmiravtipo::Moeda);
    edtValor->SetMirav_Value(0);

    gbObs = grupo("gbObs", QStringLiteral(" Observações "), {8, 248, 744, 80});
    memObs = vcl::Make<TMemo>(gbObs, QStringLiteral("memObs"), {8, 20, 728, 52});

    auto botao = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 334, 180, 32});
    };
    btnNovo = botao("btnNovo", QStringLiteral("F2 - NOVO"), 8);
    btnSalvar = botao("btnSalvar", QStringLiteral("F4 - SALVAR"), 196);
    btnExcluir = botao("btnExcluir", QStringLiteral("F5 - EXCLUIR"), 384);
    btnConsultar = botao("btnConsultar", QStringLiteral("F7 - CONSULTAR TODAS RESERVAS"), 572);

    gbReservas = grupo("gbReservas", QStringLiteral(" Reservas "), {8, 372, 744, 180});
    cbAntigas = vcl::Make<TCheckBox>(gbReservas, QStringLiteral("cbAntigas"),
                                     QStringLiteral("Mostrar reservas antigas"), {8, 18, 220, 20});
    // Neither the query nor its source has a parent that would delete it; the destructor does so,
    // the source first.
    qryReservas = new TQuery(db_);
    dsReservas = new TDataSource(qryReservas);
    grdReservas = vcl::Make<TDBGrid>(gbReservas, QStringLiteral("grdReservas"), {8, 40, 728, 132});
    grdReservas->SetDataSource(dsReservas);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_DTSAIDA"), QStringLiteral("Saída"), 80);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_DTRETORNO"), QStringLiteral("Retorno"), 80);
    grdReservas->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente"), 180);
    grdReservas->AddColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 120);
    grdReservas->AddColumn(QStringLiteral("DESTINO"), QStringLiteral("Destino"), 120);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_DISTANCIA"), QStringLiteral("KM"), 50);
    grdReservas->AddColumn(QStringLiteral("RESERVAVIAGEM_VALOR"), QStringLiteral("Valor"), 80);
    grdReservas->SetReadOnly(true);
    grdReservas->SetOptions((grdReservas->Options() | dgRowSelect) & ~dgEditing);

    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // These four boxes share one OnChange, and Lookup tells them apart by the pointer. The hint
    // repeats the text, so that a name longer than its box can be read in full.
    for (TFlatEdit* e : {edtVeiculo, edtCliente, edtOrigem, edtDestino}) {
        e->OnChange = [this, e](TObject*) { Lookup(e); };
        e->OnExit = [e](TObject*) { e->SetHint(e->Text()); };
        e->OnMouseMove = [e](TObject*, TShiftState, int, int) { e->SetHint(e->Text()); };
    }
    // This replaces the OnExit given in the loop above, so it has to set the hint itself before
    // listing the vehicle's trips.
    edtVeiculo->OnExit = [this](TObject*) {
        edtVeiculo->SetHint(edtVeiculo->Text());
        VerificaDisponibilidade();
    };
    edtSaida->OnExit = [this](TObject*) { VerificaData(); };
    edtRetorno->OnExit = [this](TObject*) { VerificaData(); };
    cbAntigas->OnClick = [this](TObject*) { VerificaDisponibilidade(); };
    memObs->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    // Escape goes back to the value, and Enter in an empty memo goes on to the save button. Once
    // there is text, Enter is left to the memo as a line break. Setting the key to 0 marks it as
    // handled.
    memObs->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            edtValor->SetFocus();
        } else if (k == VK_RETURN && memObs->Text().isEmpty()) {
            k = 0;
            btnSalvar->SetFocus();
        }
    };
    // KeepEnterKey belongs to dadosF and outlives this form, so it is raised only while the memo
    // has the focus and OnExit lowers it again.
    memObs->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    memObs->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    // A click and Enter both load the row; merely moving through the grid with the arrows does
    // not.
    grdReservas->OnCellClick = [this](TColumn*) { AlteraRegistro(); };
    grdReservas->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            AlteraRegistro();
        }
    };
    grdReservas->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState st) {
        PintaLinha(rect, col, column, st);
    };
    btnNovo->OnClick = [this](TObject*) { LimpaCampos(); };
    btnSalvar->OnClick = [this](TObject*) { SalvaRegistro(); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    // The search form gets this form's Now and database. Escolhida stays at or below 0 when
    // nothing was chosen, and the screen then keeps what it shows.
    btnConsultar->OnClick = [this](TObject*) {
        TpesqReservasViagemF pesquisa(nullptr, db_);
        pesquisa.Now = Now;
        pesquisa.ShowModal();
        if (pesquisa.Escolhida > 0) Carrega(pesquisa.Escolhida);
    };
    // The text is selected after the register closes, so the next key replaces it and starts a
    // fresh search through Lookup.
    btnNovoVeiculo->OnClick = [this](TObject*) {
        TcadVeiculosF f(nullptr);
        f.ShowModal();
        edtVeiculo->SelectAll();
        edtVeiculo->SetFocus();
    };
    btnNovoCliente->OnClick = [this](TObject*) {
        TCadClientesF::AddForCaller(db_);
        edtCliente->SelectAll();
        edtCliente->SetFocus();
    };
    // The box pointer is copied into the handler, because the pair itself ends with each turn of
    // the loop.
    for (auto pair : {std::pair{btnNovoOrigem, edtOrigem}, std::pair{btnNovoDestino, edtDestino}}) {
        TFlatEdit* e = pair.second;
        pair.first->OnClick = [this, e](TObject*) {
            TcadMunicipiosF f(nullptr, db_);
            f.ShowModal();
            e->SelectAll();
            e->SetFocus();
        };
    }
    LimpaCampos();
    DoCreate();
}

TcadReservaViagemF::~TcadReservaViagemF()
{
    delete dsReservas;
    delete qryReservas;
}

// Changes only what is displayed. What a save does depends on Codigo, so callers set Codigo before
// calling this.
void TcadReservaViagemF::Modo(bool alterando)
{
    lblStatus->SetCaption(alterando ? QStringLiteral("ALTERANDO") : QStringLiteral("INCLUINDO"));
    lblStatus->SetColor(alterando ? kOrange : kLime);
    gbStatus->SetColor(alterando ? kOrange : kLime);
}

// Setting the text fires OnChange just as typing does. The flag makes Lookup return at once, so
// that filling a box from code does not open a search form.
void TcadReservaViagemF::SetLookupText(TFlatEdit* edit, const QString& text)
{
    programando_ = true;
    edit->SetText(text);
    programando_ = false;
}

// The first character typed opens the matching modal search, already filled with that text. On
// return the chosen code is stored, the box gets the full name and the focus moves on. Emptying a
// box only forgets its code and leaves the focus where it is.
void TcadReservaViagemF::Lookup(TFlatEdit* e)
{
    if (programando_) return;
    const QString text = e->Text();
    auto next = [this, e] { SelectNext(e, true, true); };
    if (e == edtVeiculo) {
        if (text.isEmpty()) {
            Veiculo = -1;
            return;
        }
        TcadBuscaVeiculoF busca(nullptr, db_);
        busca.suiEdit1->SetText(text);
        busca.ShowModal();
        Veiculo = busca.VehicleCode;
        // Without a choice the box is emptied, so it does not keep a text that has no code behind
        // it.
        SetLookupText(e, Veiculo > 0 ? busca.VehicleText : QString());
        // The field is left for the next one: its reservations are listed.
        VerificaDisponibilidade();
    } else if (e == edtCliente) {
        // Forgotten before the search, so a changed text no longer stands for the customer chosen
        // earlier.
        Cliente = -1;
        if (text.isEmpty()) return;
        TcadBuscaClienteF busca(nullptr, db_);
        busca.suiEdit1->SetText(text);
        busca.ShowModal();
        Cliente = busca.CustomerCode;
        SetLookupText(e, Cliente > 0 ? busca.CustomerName : QString());
    } else {
        // The reference lets one branch serve both boxes. The code is cleared first and set again
        // only by a valid choice, so closing the search leaves none.
        QString& code = e == edtOrigem ? Origem : Destino;
        code.clear();
        if (text.isEmpty()) return;
        TcadBuscaMunicipioF busca(nullptr, db_);
        busca.FlatEdit8->SetText(text);
        busca.ShowModal();
        if (busca.IbgeCode > 0) code = QString::number(busca.IbgeCode);
        SetLookupText(e, code.isEmpty() ? QString() : busca.MunicipalityName);
    }
    next();
}

// Rebuilds the grid's query for the current vehicle. With no vehicle it returns before closing
// anything, so the list stays as it was.
void TcadReservaViagemF::VerificaDisponibilidade()
{
    if (Veiculo <= 0) return;
    qryReservas->Close();
    qryReservas->SQL.Clear();
    qryReservas->SQL.Add(R::ListSql());
    // ListSql ends after its joins, so this part supplies the "where" and the order has to come
    // last.
    qryReservas->SQL.Add(QStringLiteral("where cad_reservaviagem.veic_codigo=:pVeiculo"));
    if (!cbAntigas->Checked())
        qryReservas->SQL.Add(QStringLiteral("and cad_reservaviagem.reservaviagem_dtretorno>=:pHoje"));
    qryReservas->SQL.Add(QStringLiteral("order by cad_reservaviagem.reservaviagem_dtsaida"));
    qryReservas->ParamByName(QStringLiteral("pVeiculo")).SetAsInteger(Veiculo);
    // The parameter exists only when the condition was added, hence the same test. The time is cut
    // off, so a trip returning today is still listed.
    if (!cbAntigas->Checked()) qryReservas->ParamByName(QStringLiteral("pHoje")).SetAsDateTime(rtl::DateOf(Now()));
    qryReservas->Open();
}

// Starts from white boxes and a lowered flag, so each run gives a fresh verdict on the dates.
// Missing or unreadable dates end it with the flag down; Check refuses such dates by its own rules
// when saving.
void TcadReservaViagemF::VerificaData()
{
    edtSaida->SetColor(clWhite);
    edtRetorno->SetColor(clWhite);
    datasVermelhas_ = false;
    if (!TemDigito(edtSaida->Text()) || !TemDigito(edtRetorno->Text())) {
        grdReservas->Invalidate();
        return;
    }
    rtl::TDateTime saida = 0, retorno = 0;
    if (!rtl::TryStrToDate(edtSaida->Text(), saida) || !rtl::TryStrToDate(edtRetorno->Text(), retorno)) {
        grdReservas->Invalidate();
        return;
    }
    // Equal dates pass, as a trip may leave and return on the same day.
    if (saida > retorno) {
        MessageDlg(QStringLiteral("A data de retorno deve ser maior ou igual a data de saída!"), mtWarning, {mbOK});
        edtRetorno->SetFocus();
        edtRetorno->SetColor(kRed);
        datasVermelhas_ = true;
        return;
    }
    // Codigo keeps a loaded reservation from conflicting with its own stored row; at -1 nothing is
    // left out. While no vehicle is chosen, the trips of all vehicles are counted.
    if (R::Conflicts(*db_, Veiculo, saida, retorno, Codigo) > 0) {
        edtSaida->SetColor(kRed);
        edtRetorno->SetColor(kRed);
        datasVermelhas_ = true;
        MessageDlg(QStringLiteral("Esta data não está dispoível para esse veículo!"), mtWarning, {mbOK});
    }
    // PintaLinha colours the rows by the typed dates, so the grid has to be repainted after they
    // change.
    grdReservas->Invalidate();
}

// Copies the grid's current row into the boxes and codes and turns the screen to changing. The
// values come from the open query without another read, so the query needs all the columns of
// ListSql.
void TcadReservaViagemF::AlteraRegistro()
{
    if (!qryReservas->Active() || qryReservas->IsEmpty()) return;
    auto campo = [this](const char* f) { return qryReservas->FieldByName(QLatin1String(f)); };
    Codigo = campo("RESERVAVIAGEM_CODIGO")->AsInteger();
    Veiculo = campo("VEIC_CODIGO")->AsInteger();
    // The four search boxes must be filled through SetLookupText, or each of them would open its
    // search form. The date boxes have no such handler and take their text directly.
    SetLookupText(edtVeiculo,
                  campo("VEIC_PLACA")->AsString() + QStringLiteral(" - ") + campo("VEIC_DESCRICAO")->AsString());
    edtSaida->SetText(rtl::DateToStr(campo("RESERVAVIAGEM_DTSAIDA")->AsDateTime()));
    edtRetorno->SetText(rtl::DateToStr(campo("RESERVAVIAGEM_DTRETORNO")->AsDateTime()));
    Cliente = campo("COD_CLIENTE")->AsInteger();
    SetLookupText(edtCliente, campo("NOME_RAZAO")->AsString());
    // COD_ORIGEM and COD_DESTINO come from the joined municipalities, so they are empty when the
    // stored code has no match there.
    Origem = campo("COD_ORIGEM")->AsString();
    Destino = campo("COD_DESTINO")->AsString();
    SetLookupText(edtOrigem, campo("ORIGEM")->AsString());
    SetLookupText(edtDestino, campo("DESTINO")->AsString());
    edtDistancia->SetText(campo("RESERVAVIAGEM_DISTANCIA")->AsString());
    edtValor->SetMirav_Value(campo("RESERVAVIAGEM_VALOR")->AsFloat());
    // The stored remarks come with it, so that a save keeps them.
    memObs->SetText(campo("RESERVAVIAGEM_OBS")->AsString());
    Modo(true);
    grdReservas->Invalidate();
}

// Works in two steps, because only the code is known at first: the single row is opened to fill
// the boxes and give the vehicle, then that vehicle's list replaces it. If the code finds no row,
// AlteraRegistro leaves the boxes as they were.
void TcadReservaViagemF::Carrega(int code)
{
    qryReservas->Close();
    qryReservas->SQL.Clear();
    qryReservas->SQL.Add(R::ListSql());
    qryReservas->SQL.Add(QStringLiteral("where cad_reservaviagem.reservaviagem_codigo=:pCodigo"));
    qryReservas->ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
    qryReservas->Open();
    AlteraRegistro();
    // Then the vehicle's trips, with this one among them.
    VerificaDisponibilidade();
    // A trip that returned before today is listed only while cbAntigas is ticked. Otherwise
    // nothing is located, and the boxes still hold the loaded reservation.
    if (qryReservas->Active()) qryReservas->Locate(QStringLiteral("RESERVAVIAGEM_CODIGO"), code);
    grdReservas->Invalidate();
}

// Closing the query empties the grid. Codigo at -1 makes the next save an insert.
void TcadReservaViagemF::LimpaCampos()
{
    qryReservas->Close();
    Codigo = Veiculo = Cliente = -1;
    Origem.clear();
    Destino.clear();
    // The quiet setter serves all of these boxes, although only the search boxes would react to
    // the change.
    for (TFlatEdit* e : {edtVeiculo, edtSaida, edtRetorno, edtCliente, edtOrigem, edtDestino, edtDistancia})
        SetLookupText(e, QString());
    for (TFlatEdit* e : {edtSaida, edtRetorno}) e->SetColor(clWhite);
    datasVermelhas_ = false;
    memObs->Clear();
    Modo(false);
    // The constructor also calls this, before the window can take the focus, hence the test.
    if (edtVeiculo->CanFocus()) edtVeiculo->SetFocus();
}

void TcadReservaViagemF::SalvaRegistro()
{
    // Taking the focus away runs the exit handler of the box being typed in. For a date box that
    // is VerificaData, so datasVermelhas_ matches the typed dates before it is read below.
    SetActiveControl(nullptr);
    R::TReservation r;
    r.Code = Codigo;
    r.Vehicle = Veiculo;
    r.Departure = edtSaida->Text();
    r.Return = edtRetorno->Text();
    r.DatesRed = datasVermelhas_;
    r.Customer = Cliente;
    r.Origin = Origem;
    r.Destination = Destino;
    r.Distance = edtDistancia->Text();
    r.Value = rtl::Currency(edtValor->Mirav_Value());
    r.Remarks = memObs->Text();
    // Nothing has been written at this point; a refusal shows its message, moves to the box
    // concerned and keeps all that was typed.
    const R::TRefusal refusal = R::Check(r);
    if (refusal != R::TRefusal::None) {
        MessageDlg(R::RefusalMessage(refusal), mtWarning, {mbOK});
        TControl* foco = nullptr;
        switch (refusal) {
        case R::TRefusal::Vehicle: foco = edtVeiculo; break;
        case R::TRefusal::Departure: foco = edtSaida; break;
        // Taken or reversed dates lead to the return box as well, the same one VerificaData points
        // to for reversed dates.
        case R::TRefusal::Return:
        case R::TRefusal::Unavailable: foco = edtRetorno; break;
        case R::TRefusal::Customer: foco = edtCliente; break;
        case R::TRefusal::Origin: foco = edtOrigem; break;
        case R::TRefusal::Destination: foco = edtDestino; break;
        case R::TRefusal::Distance: foco = edtDistancia; break;
        case R::TRefusal::None: break;
        }
        if (foco && foco->CanFocus()) foco->SetFocus();
        return;
    }
    // An exception from here skips the message and the clearing, so the typed reservation stays on
    // the screen.
    R::Save(*db_, r);
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    LimpaCampos();
}

void TcadReservaViagemF::btnExcluirClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // Only a loaded reservation has a stored row; while a new one is being typed, the database is
    // not touched.
    if (Alterando()) R::Delete(*db_, Codigo);
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    LimpaCampos();
}

// With key preview on, the form sees the keys before the focused control does. Those it takes are
// set to 0 so that the control does not act on them too, and they click the buttons, so key and
// mouse share one path. Alt+F4 leaves with its key intact.
void TcadReservaViagemF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_F2:
        Key = 0;
        btnNovo->Click();
        break;
    case VK_F4:
        // Alt+F4 closes the window.
        if (Shift.Contains(ssAlt) || IsKeyDown(VK_MENU)) return;
        Key = 0;
        btnSalvar->Click();
        break;
    case VK_F5:
        Key = 0;
        btnExcluir->Click();
        break;
    case VK_F7:
        Key = 0;
        btnConsultar->Click();
        break;
    default: break;
    }
}

// Picks one background per row, later rules winning over earlier ones: alternating white and grey,
// then lime for the loaded reservation or red for a clash, then blue for the selected row.
void TcadReservaViagemF::PintaLinha(const TRect& rect, int dataCol, TColumn* column, int state)
{
    TCanvas* canvas = grdReservas->Canvas();
    if (!canvas || !qryReservas->Active() || qryReservas->IsEmpty()) return;
    TColor cor = qryReservas->RecNo() % 2 ? clWhite : kGrey;
    const int codigo = qryReservas->FieldByName(QStringLiteral("RESERVAVIAGEM_CODIGO"))->AsInteger();
    rtl::TDateTime saida = 0, retorno = 0;
    // The loaded reservation is tested first, so it is not painted red for overlapping its own
    // dates.
    if (Alterando() && codigo == Codigo) {
        cor = kLime;
    } else if (rtl::TryStrToDate(edtSaida->Text(), saida) && rtl::TryStrToDate(edtRetorno->Text(), retorno)) {
        const rtl::TDateTime s =
            rtl::DateOf(qryReservas->FieldByName(QStringLiteral("RESERVAVIAGEM_DTSAIDA"))->AsDateTime());
        const rtl::TDateTime r =
            rtl::DateOf(qryReservas->FieldByName(QStringLiteral("RESERVAVIAGEM_DTRETORNO"))->AsDateTime());
        // For a row from the 10th to the 15th, a typed trip from 8 to 12 is red by the first half,
        // as its return falls inside, and 12 to 20 by the second, as its departure does. From 15
        // to 18 neither half holds and the row keeps its colour.
        if ((s < retorno && r >= retorno) || (s < saida && r > saida)) cor = kRed;
    }
    // Applies only while the grid has the focus; without it the selected row shows its own lime,
    // red or plain colour.
    if (state & gdSelected && grdReservas->Focused()) {
        cor = 0xEEA77B; // RGB 7B A7 EE
        canvas->Font().SetBold(true);
    }
    // The canvas is prepared before the default drawing, which paints the cell with this brush and
    // font.
    canvas->Brush().SetColor(cor);
    canvas->Font().SetColor(clBlack);
    grdReservas->DefaultDrawColumnCell(rect, dataCol, column, state);
}

namespace cadReservaViagemU {

// Stores a function under the class name that builds the form and runs it modally. The form is a
// local variable, so it and its query are gone once the window closes, and each opening starts
// with a new reservation.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadReservaViagemF"), [](TprincipalF&) {
        TcadReservaViagemF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadReservaViagemU
