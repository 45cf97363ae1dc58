/*
 * Builds the machine-rental window in code, connects its events, and switches it between entering
 * a new rental and changing a stored one. A rental is loaded onto a screen that btnNovoClick has
 * just cleared, because SetaRegistro leaves the seller and customer codes alone when the row has
 * none. RentalKey, NewRental and the customer, seller and department codes are the state the
 * handlers share. Debt, deletion and other database rules are left to cadLocacaoRules, while this
 * code asks the questions, shows the refusals and resets the screen afterwards.
 */
#include "services/stays/cadLocacaoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacoesEncontradasU.h"
#include "services/stays/pesqLocacaoU.h"

// Does not own the form: RegisterScreens points it at a form on the stack while that form's
// ShowModal runs and sets it back to null before the form is destroyed.
TcadLocacaoF* cadLocacaoF = nullptr;

namespace LR = cadLocacaoRules;

namespace {

// Grants a right only when the user's column holds exactly "S". A missing data module, a closed
// user query, an unknown column or any other value counts as no right, so a failed lookup never
// opens anything.
bool UserRight(const char* column)
{
    if (!dadosF || !dadosF->qryUsuarios || !dadosF->qryUsuarios->Active()) return false;
    TField* f = dadosF->qryUsuarios->FindField(QLatin1String(column));
    return f && f->AsString() == QLatin1String("S");
}

} // namespace

// With a null `db` the connection comes from the data module, which must then exist. With a
// database passed in, the form also works without the data module; the user, rights and station
// then keep their initial values.
TcadLocacaoF::TcadLocacaoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadLocacaoF"));
    SetCaption(QStringLiteral("Locação de Máquinas"));
    SetClientSize(1000, 700);
    SetPosition(poScreenCenter);
    // FormKeyDown depends on this: with key preview the form receives the function keys before the
    // focused field does.
    SetKeyPreview(true);
    if (dadosF) {
        UserCode = dadosF->UserCode;
        Supervisor = dadosF->IsSupervisor;
        MayReceive = UserRight("RECEBER");
        MayDeleteReceivables = UserRight("EXCLUIR_RECEBER");
        // Station keeps its initial value when this query is closed or has no row.
        if (dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            Station = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        ReadQuoteSettings();
    }
    // One row in cad_controleos is enough to switch the control on. The query returns the constant
    // 1 when a row exists, and an invalid value when the table is empty. Limpa1 uses the flag to
    // choose the status a blank form starts with.
    ControlInForce = db_->QueryValue(QStringLiteral("select first 1 1 from cad_controleos")).isValid();
    qryEncontradas = new TQuery(db_);
    BuildHeader();
    BuildLines();
    BuildFooter();
    // Must follow the three builders, since it assigns handlers through the widget pointers they
    // fill in.
    Wire();
}

TcadLocacaoF::~TcadLocacaoF()
{
    // The grid is detached first so that it never holds a pointer to a deleted data source; the
    // source then goes before the query.
    grdItens->SetDataSource(nullptr);
    delete dsItens;
    delete qryItens;
    delete qryEncontradas;
}

// A valid Today replaces the system clock, so the screen can be run for a fixed day.
QDate TcadLocacaoF::Hoje() const { return Today.isValid() ? Today : QDate::currentDate(); }

// Programmatic is above zero while SetText runs, which lets a change handler tell this write from
// the user's typing. It is a counter and not a flag so that a nested call (0, 1, 2, 1, 0) does not
// end the outer one's protection early.
void TcadLocacaoF::SetProgrammatic(TEdit* field, const QString& text)
{
    ++Programmatic;
    field->SetText(text);
    --Programmatic;
}

void TcadLocacaoF::BuildHeader()
{
    const vcl::TLabels label(this, 16);
    // Takes the same `y` as the label of the field and places the field 16 pixels lower: with y =
    // 8 the label starts at 8 and the field at 24. A maxLength of 0 leaves the length
    // unrestricted.
    auto edit = [this](const char* name, int x, int y, int w, int maxLength) {
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetCharCase(ecUpperCase);
        if (maxLength > 0) e->SetMaxLength(maxLength);
        e->SetBounds(x, y + 16, w, 24);
        return e;
    };
    label(QStringLiteral("OS*"), 10, 8, 80);
    edtOS = edit("edtOS", 10, 8, 80, 9);
    label(QStringLiteral("Letra*"), 95, 8, 45);
    edtLetra = edit("edtLetra", 95, 8, 45, 2);
    label(QStringLiteral("Nova OS"), 145, 8, 80);
    edtNovaOS = edit("edtNovaOS", 145, 8, 80, 9);
    label(QStringLiteral("Nova Letra"), 230, 8, 60);
    edtNovaLetra = edit("edtNovaLetra", 230, 8, 60, 2);
    label(QStringLiteral("Data*"), 295, 8, 90);
    edtData = edit("edtData", 295, 8, 90, 10);
    label(QStringLiteral("Cliente"), 390, 8, 330);
    edtCliente = edit("edtCliente", 390, 8, 330, 0);
    label(QStringLiteral("Departamento"), 725, 8, 130);
    edtDepartamento = edit("edtDepartamento", 725, 8, 130, 0);
    pnlModo = new TPanel(this);
    pnlModo->SetName(QStringLiteral("pnlModo"));
    pnlModo->SetBounds(862, 28, 14, 14);
    lblModo = label(QString(), 880, 26, 118);
    lblModo->SetName(QStringLiteral("lblModo"));

    label(QStringLiteral("Observações do Cliente"), 10, 56, 300);
    mmObsCliente = new TMemo(this);
    mmObsCliente->SetName(QStringLiteral("mmObsCliente"));
    mmObsCliente->SetBounds(10, 72, 560, 36);
    lblDebito = label(QString(), 580, 72, 200);
    lblDebito->SetName(QStringLiteral("lblDebito"));
    lblCredito = label(QString(), 580, 90, 200);
    lblCredito->SetName(QStringLiteral("lblCredito"));
    btnVerDebitos = new TButton(this);
    btnVerDebitos->SetName(QStringLiteral("btnVerDebitos"));
    btnVerDebitos->SetCaption(QStringLiteral("Ver Débitos"));
    btnVerDebitos->SetBounds(790, 70, 95, 26);
    btnVerPedidos = new TButton(this);
    btnVerPedidos->SetName(QStringLiteral("btnVerPedidos"));
    btnVerPedidos->SetCaption(QStringLiteral("Ver Pedidos"));
    btnVerPedidos->SetBounds(890, 70, 95, 26);
}

void TcadLocacaoF::BuildFooter()
{
    auto label = [this](const QString& caption, int x, int y, int w) {
        auto* l = new TLabel(this);
        l->SetCaption(caption);
        l->SetBounds(x, y, w, 16);
        return l;
    };
    label(QStringLiteral("OBS"), 10, 530, 60);
    mmObs = new TMemo(this);
    mmObs->SetName(QStringLiteral("mmObs"));
    mmObs->SetBounds(10, 546, 480, 56);
    label(QStringLiteral("Total:"), 500, 530, 60);
    lblTotal = label(QStringLiteral("0,00"), 565, 530, 110);
    lblTotal->SetName(QStringLiteral("lblTotal"));
    label(QStringLiteral("Total Recebido:"), 500, 552, 100);
    lblTotalRecebido = label(QStringLiteral("0,00"), 605, 552, 90);
    lblTotalRecebido->SetName(QStringLiteral("lblTotalRecebido"));
    label(QStringLiteral("Vencimento dia*:"), 500, 576, 100);
    edtVencimento = new TEdit(this);
    edtVencimento->SetName(QStringLiteral("edtVencimento"));
    // Ten characters are just enough for "DD/MM/YYYY", the longer of the two forms a day may be
    // typed in.
    edtVencimento->SetMaxLength(10);
    edtVencimento->SetBounds(605, 572, 90, 24);
    lblStatus1 = label(QString(), 705, 530, 290);
    lblStatus1->SetName(QStringLiteral("lblStatus1"));
    lblStatus2 = label(QString(), 705, 550, 290);
    lblStatus2->SetName(QStringLiteral("lblStatus2"));
    pnlControleOS = new TPanel(this);
    pnlControleOS->SetName(QStringLiteral("pnlControleOS"));
    pnlControleOS->SetCaption(QStringLiteral("Controle de OS"));
    pnlControleOS->SetBounds(705, 572, 150, 28);

    // Buttons are 118 wide and start 122 apart, which leaves a gap of 4. A button widened
    // afterwards must push the next one along: btnReceber starts at 620 and is 160 wide, so it
    // ends at 780 and btnAdicNFe starts at 784.
    auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, 620, 118, 34);
        return b;
    };
    btnNovo = button("btnNovo", QStringLiteral("F2 - NOVO"), 10);
    btnEditar = button("btnEditar", QStringLiteral("F3 - EDITAR"), 132);
    btnEditar->SetEnabled(false);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - SALVAR"), 254);
    btnExcluir = button("btnExcluir", QStringLiteral("F5 - EXCLUIR"), 376);
    btnPesquisar = button("btnPesquisar", QStringLiteral("F7 - PESQUISAR"), 498);
    btnReceber = button("btnReceber", QStringLiteral("F8 - CONTAS A RECEBER"), 620);
    btnReceber->SetWidth(160);
    btnAdicNFe = button("btnAdicNFe", QStringLiteral("Adic. produtos na NF-e"), 784);
    btnAdicNFe->SetWidth(140);
    btnNFe = button("btnNFe", QStringLiteral(" NF-e"), 928);
    btnNFe->SetWidth(62);
}

void TcadLocacaoF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnReceber->OnClick = [this](TObject* s) { btnReceberClick(s); };
    btnAdicNFe->OnClick = [this](TObject* s) { btnAdicNFeClick(s); };
    btnNFe->OnClick = [this](TObject* s) { btnNFeClick(s); };
    btnSalvarItem->OnClick = [this](TObject* s) { btnSalvarItemClick(s); };
    btnVerDebitos->OnClick = [this](TObject* s) { btnVerDebitosClick(s); };
    btnVerPedidos->OnClick = [this](TObject* s) { btnVerPedidosClick(s); };
    pnlControleOS->OnClick = [this](TObject* s) { pnlControleOSClick(s); };
    // The right button does the same as a click on the panel; other buttons are ignored here so
    // that a left click does not run the handler from this event as well.
    pnlControleOS->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState, int, int) {
        if (b == mbRight) pnlControleOSClick(s);
    };
    // Number and letter are passed as a pair, so one handler serves both fields of the current
    // number and both fields of the new one.
    edtOS->OnKeyPress = [this](TObject*, QChar& k) { OSKeyPress(edtOS, edtLetra, k); };
    edtLetra->OnKeyPress = [this](TObject*, QChar& k) { OSKeyPress(edtOS, edtLetra, k); };
    edtNovaOS->OnKeyPress = [this](TObject*, QChar& k) { OSKeyPress(edtNovaOS, edtNovaLetra, k); };
    edtNovaLetra->OnKeyPress = [this](TObject*, QChar& k) { OSKeyPress(edtNovaOS, edtNovaLetra, k); };
    edtLetra->OnExit = [this](TObject* s) { edtLetraExit(s); };
    edtNovaOS->OnExit = [this](TObject* s) { edtNovaOSExit(s); };
    edtNovaLetra->OnExit = [this](TObject* s) { edtNovaLetraExit(s); };
    edtData->OnExit = [this](TObject* s) { edtDataExit(s); };
    edtCliente->OnChange = [this](TObject* s) { edtClienteChange(s); };
    edtCliente->OnExit = [this](TObject* s) { edtClienteExit(s); };
    edtDepartamento->OnChange = [this](TObject* s) { edtDepartamentoChange(s); };
    for (TEdit* e : {edtCliente, edtDepartamento}) {
        // The field pointer is captured by value because the loop variable is gone by the time the
        // event fires. Selecting the whole text lets the next keystroke replace it, and the hint
        // below shows a name too long for the field.
        e->OnClick = [e](TObject*) { e->SelectAll(); };
        e->OnMouseMove = [e](TObject*, TShiftState, int, int) { e->SetHint(e->Text()); };
        e->SetShowHint(true);
    }
}

// ---- Screen -------------------------------------------------------------------------------------

void TcadLocacaoF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    btnNovoClick(this);
    if (RentalToOpen >= 1) {
        SetaRegistro(RentalToOpen);
        ControleOS();
        RentalToOpen = 0;
        qryItemAfterScroll();
        SetMode(false);
    }
}

// Keys not listed are left untouched for the focused field. A listed key is consumed even when its
// button is disabled, so it has no effect at all in that case.
void TcadLocacaoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* b = nullptr;
    switch (Key) {
    case VK_F2: b = btnNovo; break;
    case VK_F4:
        // Alt+F4 leaves `b` null and the key unconsumed, so it still reaches the system as the
        // command to close the window instead of saving.
        if (!Shift.Contains(ssAlt)) b = btnSalvar;
        break;
    case VK_F5: b = btnExcluir; break;
    case VK_F7: b = btnPesquisar; break;
    case VK_F8: b = btnReceber; break;
    default: return;
    }
    if (!b) return;
    Key = 0;
    if (b->Enabled()) b->Click();
}

// The form number can be typed directly only while the rental is new. On a stored rental those two
// fields are locked and a change of number goes through "Nova OS" and "Nova Letra".
void TcadLocacaoF::SetMode(bool newRental)
{
    NewRental = newRental;
    pnlModo->SetColor(newRental ? clLime : clYellow);
    lblModo->SetCaption(newRental ? QStringLiteral("Incluindo Registro") : QStringLiteral("Alterando Registro"));
    edtNovaOS->SetEnabled(!newRental);
    edtNovaLetra->SetEnabled(!newRental);
    edtOS->SetEnabled(newRental);
    edtLetra->SetEnabled(newRental);
}

// Only the second line takes the colour. FormRed keeps the same state for later, because saves are
// refused while it is set, so the text and the refusal must change together through this method.
void TcadLocacaoF::SetStatus(const QString& line1, const QString& line2, bool red)
{
    lblStatus1->SetCaption(line1);
    lblStatus2->SetCaption(line2);
    lblStatus2->Font().SetColor(red ? clRed : clBlack);
    FormRed = red;
}

// Empties the header, footer and customer state but touches neither the mode nor RentalKey, which
// btnNovoClick resets. The fields are written through SetProgrammatic so that clearing them is not
// taken for typing. With the control in force the form starts red, and so refuses to save until a
// number has been checked.
void TcadLocacaoF::Limpa1()
{
    btnVerPedidos->SetVisible(false);
    // Without blocks there is no control to fail: the number is checked when it is left.
    if (ControlInForce) SetStatus(QStringLiteral("ATENÇÃO!"), QStringLiteral("OS NÃO CADASTRADA NO CONTROLE!"), true);
    else SetStatus(QString(), QString(), false);
    MonthlyLimit = rtl::Currency(0);
    mmObsCliente->SetText(QString());
    mmObs->SetText(QString());
    CustomerRemarks.clear();
    CustomerTaxId.clear();
    lblDebito->SetVisible(false);
    lblCredito->SetVisible(false);
    btnVerDebitos->SetVisible(false);
    SetProgrammatic(edtOS, QString());
    SetProgrammatic(edtNovaLetra, QString());
    SetProgrammatic(edtLetra, QStringLiteral("P"));
    SetProgrammatic(edtNovaOS, QString());
    SetProgrammatic(edtData, QString());
    SetProgrammatic(edtCliente, QString());
    SetProgrammatic(edtDepartamento, QString());
    SetProgrammatic(edtVencimento, QString());
    lblTotal->SetCaption(QStringLiteral("0,00"));
    lblTotalRecebido->SetCaption(QStringLiteral("0,00"));
    // -1 stands for "none chosen" in these codes, as it does in the entry structures of
    // cadLocacaoRules.
    CustomerCode = -1;
    SellerCode = -1;
    DepartmentCode = -1;
    BlockKey = -1;
    BlockDriver = -1;
    BlockDriverName.clear();
}

// The common reset, also used before loading a found rental and after a deletion. SetMode(true)
// has to precede the final SetFocus, because edtOS is disabled while a stored rental is shown and
// a disabled field cannot take the focus.
void TcadLocacaoF::btnNovoClick(TObject*)
{
    SetMode(true);
    RentalKey = 0;
    qryItens->Close();
    Limpa1();
    Limpa2();
    ChangingLine = false;
    LineKey = 0;
    qryEncontradas->Close();
    edtOS->SetFocus();
}

// Fills the screen from one stored rental. An unknown key returns before anything is changed, the
// mode included. The left joins let a rental without customer, seller or department load all the
// same, with those texts blank.
void TcadLocacaoF::SetaRegistro(int rental)
{
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "select l.*, c.nome_razao, c.cli_vl_limite_mensal, c.cpf_cnpj, c.observacao, f.nm_funcionario, "
        "d.departamento from cad_locacao l left join clientes c on c.cod_cliente = l.cod_cliente "
        "left join funcionario f on f.cod_funcionario = l.cod_funcionario "
        "left join departamentos d on d.cod_departamento = l.cod_departamento where l.locacao_codigo = :pLocacao"));
    q.ParamByName(QStringLiteral("pLocacao")).SetAsInteger(rental);
    q.Open();
    if (q.IsEmpty()) return;
    SetMode(false);
    RentalKey = rental;
    auto text = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    // Both null and a zero date give an empty field; formatted, a zero date would appear as
    // 30/12/99, the day the date count starts from.
    auto date = [&q](const char* c) {
        TField* f = q.FieldByName(QLatin1String(c));
        return f->IsNull()            ? QString()
               : f->AsDateTime() == 0 ? QString()
                                      : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f->AsDateTime());
    };
    // The column stores number and letter as one text, which is split here: "123P" puts 123 into
    // edtOS and P into edtLetra.
    const QString os = text("LOCACAO_OS");
    SetProgrammatic(edtOS, FuncoesU::OnlyDigits(os));
    SetProgrammatic(edtLetra, FuncoesU::StripDigits(os).trimmed());
    SetProgrammatic(edtData, date("LOCACAO_DATA"));
    SetProgrammatic(edtVencimento, date("LOCACAO_VENCIMENTO"));
    SetProgrammatic(edtCliente, text("NOME_RAZAO"));
    const int seller = q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
    // A rental without a seller leaves SellerCode as it was, so a caller that had not cleared the
    // screen would carry over the previous rental's seller.
    if (seller > 0) SellerCode = seller;
    const int department = q.FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
    DepartmentCode = department >= 1 ? department : -1;
    SetProgrammatic(edtDepartamento, DepartmentCode > 0 ? text("DEPARTAMENTO") : QString());
    // Kept as read, next to the editable memo, because the customer's remarks are written back
    // only when the two differ.
    CustomerRemarks = text("OBSERVACAO");
    mmObsCliente->SetText(CustomerRemarks);
    CustomerTaxId = text("CPF_CNPJ");
    lblTotal->SetCaption(rtl::FormatCurr(QStringLiteral("###,###,##0.00"),
                                         q.FieldByName(QStringLiteral("LOCACAO_TOTAL"))->AsCurrency()));
    lblTotalRecebido->SetCaption(rtl::FormatCurr(QStringLiteral("###,###,##0.00"),
                                                 q.FieldByName(QStringLiteral("LOCACAO_TOTALRECEBIDO"))->AsCurrency()));
    mmObs->SetText(text("LOCACAO_OBS"));
    const int customer = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    // VerificaDebitos takes no arguments, so the customer code and limit must be in their members
    // before it is called. Without a customer it is skipped and the debt labels stay as Limpa1 hid
    // them.
    if (customer > 0) {
        CustomerCode = customer;
        MonthlyLimit = q.FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsCurrency();
        VerificaDebitos();
    }
    AbreItens();
}

void TcadLocacaoF::btnPesquisarClick(TObject*)
{
    TpesqLocacaoF f(this, db_);
    f.ShowModal();
    // Leaving the search without a choice returns before the reset, so the rental on screen and
    // any unsaved typing stay.
    if (f.ChosenRental <= 0) return;
    btnNovoClick(this);
    SetaRegistro(f.ChosenRental);
    ControleOS();
    Recebidos();
    qryItemAfterScroll();
    // The number fields are locked for a stored rental, so the date is the first header field that
    // is ready for correction.
    edtData->SetFocus();
}

void TcadLocacaoF::btnExcluirClick(TObject*)
{
    // With no stored rental there is nothing to delete, and the button merely clears the screen
    // without asking.
    if (NewRental || RentalKey <= 0) {
        btnNovoClick(this);
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Checked before the password so that nobody is asked to authorise a deletion that would be
    // refused anyway.
    if (LR::HasReceived(*db_, RentalKey)) {
        MessageDlg(LR::kReceivedRefusal, mtWarning, {mbOK});
        return;
    }
    int authorising = 0;
    // A user without the right needs someone else's password; any result but Granted ends here
    // with nothing deleted. `authorising` stays 0 when the user's own right was enough, otherwise
    // it carries the code of the user who authorised, which is passed on to DeleteRental.
    if (!MayDeleteReceivables) {
        SenhaMaster::TCheck check;
        check.Right = QStringLiteral("MOV_CAIXA");
        check.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
        if (SenhaMaster::Ask(*db_, QStringLiteral("Senha master"), QStringLiteral("SENHA INVÁLIDA!"), check) !=
            SenhaMaster::TResult::Granted)
            return;
        authorising = dadosF ? dadosF->AuthorisingUserCode : 0;
    }
    // DeleteRental looks for received instalments again, since one may have been received while
    // the password dialog was open. On false nothing was changed, so the rental stays on screen.
    if (!LR::DeleteRental(*db_, RentalKey, UserCode, authorising)) {
        MessageDlg(LR::kReceivedRefusal, mtWarning, {mbOK});
        return;
    }
    btnNovoClick(this);
}

namespace cadLocacaoU {

// Registers two ways to open the form: from the main window, on the data module's connection, and
// from the receivables console, on the connection it passes. Each opening builds a fresh form that
// lives until its modal loop ends, so no state carries over.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadLocacaoF"), [](TprincipalF&) {
        TcadLocacaoF f(nullptr);
        cadLocacaoF = &f;
        f.ShowModal();
        cadLocacaoF = nullptr;
    });
    // The receivables console on a rental's instalment: that rental, its receivables not offered
    // again from inside the console.
    cadConsultaReceberU::RentalScreen() = [](TDatabase* db, int rental) {
        TcadLocacaoF f(nullptr, db);
        // Must be set before ShowModal, because FormShow reads it to decide whether to load a
        // rental.
        f.RentalToOpen = rental;
        // Disabling the button also silences F8, since FormKeyDown clicks only enabled buttons.
        f.btnReceber->SetEnabled(false);
        cadLocacaoF = &f;
        f.ShowModal();
        cadLocacaoF = nullptr;
    };
}

} // namespace cadLocacaoU
