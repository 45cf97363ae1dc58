/*
 * Drives the cheque entry window: it builds the controls in code, moves one cheque between them
 * and cheque_, and hands it to the rules for saving. An opener creates the form, calls one of the
 * Prepare methods to set kind_, editing_ and the starting cheque_, and then shows it; FormShow
 * loads the lists and adapts the layout to company or customer cheques. Handlers that change
 * several values follow one cycle: ReadCheque takes in what was typed, cheque_ is altered,
 * ShowCheque rewrites the boxes. While boxes are filled by code, presetting_ keeps the customer
 * and commission handlers still. Saving goes to the database through Save, or through Prepare into
 * the settlement's list, and a refusal keeps the window open.
 */
#include "finance/cash/cadLancaChequesU.h"

#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/FinanceScreens.h"
#include "finance/cadSetoresU.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadComissaoChequeU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QLabel>

#include <cmath>

// Points at the form built last. The constructor sets it and the destructor clears it, so it is
// null when no such form has been created or the last one is gone.
TcadLancaChequesF* cadLancaChequesF = nullptr;

using cadLancaChequesRules::TFoco;
using rtl::Currency;

namespace {

// The 1 in the middle field keeps the separators in the text, which LcParseEmissao and LcParseDate
// depend on when they match "dd/MM/yyyy".
const QString kLcEmissaoMask = QStringLiteral("!99/99/0000 90:00:00;1;_");
// The year in four digits: with two, the reader took "10012027" as 10/01/20.
const QString kLcPredatadoMask = QStringLiteral("!99/99/0000;1;_");
// The slash stays in the text of an empty box, so ReadCheque looks for digits before it takes this
// text as a value.
const QString kLcDesdeMask = QStringLiteral("99/9999;1; ");
// Put on the document box for company cheques, where the holder's number comes from the chosen
// account and is not typed.
const QString kLcCnpjMask = QStringLiteral("99.999.999/9999-99;0;_");
// Shared by Build, which places the buttons below the panel, and by FormShow, which takes the room
// back when the panel is hidden. Changing the height here keeps both in step.
constexpr int kLcPanelHeight = 150;

// Counterpart of LcParseMoney: ShowCheque writes amounts and percentages with it, and ReadCheque
// reads the same text back.
QString LcMoney(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
Currency LcParseMoney(const QString& t)
{
    // Dots are dropped as thousands separators before the conversion, so "1.234,56" is converted
    // as "1234,56". Text that is no number, or an empty box, gives 0 and raises no error.
    return rtl::StrToCurrDef(QString(t).remove(QLatin1Char('.')).trimmed(), Currency());
}
rtl::TDateTime LcParseEmissao(const QString& text)
{
    // The form with seconds is tried first, then the one without: "05/03/2027 14:30" fails here
    // and is accepted by the second format. Anything else answers 0, which ShowCheque displays as
    // an empty box.
    const QDateTime d = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!d.isValid()) {
        const QDateTime m = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
        return m.isValid() ? rtl::QDateTimeToDateTime(m) : 0;
    }
    return rtl::QDateTimeToDateTime(d);
}
rtl::TDateTime LcParseDate(const QString& text)
{
    // A half-typed date or an impossible one such as 31/02/2027 gives an invalid QDate and so 0,
    // the value this form uses for "no date".
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return 0;
    return rtl::EncodeDate(d.year(), d.month(), d.day());
}
// Character 8 is Backspace. It has to pass, because the key filters replace each refused character
// with a null one and correcting a digit would otherwise be impossible.
bool LcDigitOrBackspace(QChar c) { return c.isDigit() || c == QChar(8); }

// Reads one text column of the company's row. An absent data module, a closed or empty query and
// an unknown column all give an empty string, so FormShow then treats the company as having no
// special line of business.
QString LcCompanyText(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// With no database passed in, the shared connection of dadosF is used, so dadosF must exist in
// that case; RegisterScreen opens the form this way.
TcadLancaChequesF::TcadLancaChequesF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    // The controls must exist before anything else runs: the Prepare methods already enable,
    // disable and caption them before the form is shown.
    Build();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // Held in a replaceable function so that CustomerChanged does not depend on the search window.
    // It answers the code and the name chosen; the text typed so far becomes the starting search.
    CustomerLookup = [this](const QString& typed) {
        TcadBuscaClienteF lookup(this, db_);
        lookup.PrefixSearch = true;
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.CustomerCode, lookup.CustomerName};
    };
    // The dialog's answer comes back through ChosenCommissionPct and not as a return value.
    // EmployeeClick sets that field to 0 beforehand, so a stale percentage cannot be applied.
    AskCommission = [this](int codFuncionario) {
        TcadComissaoChequeF dialog(this, db_, codFuncionario);
        dialog.ShowModal();
        ChosenCommissionPct = dialog.ChosenPct;
    };
    cadLancaChequesF = this;
}

TcadLancaChequesF::~TcadLancaChequesF()
{
    // A second form may have taken over the pointer in the meantime; clearing it without the test
    // would lose the one still alive.
    if (cadLancaChequesF == this) cadLancaChequesF = nullptr;
}

// Single source of time for the new-cheque defaults and the save context. Setting Clock replaces
// the system time in both.
rtl::TDateTime TcadLancaChequesF::Now() const { return Clock ? Clock() : rtl::Now(); }

void TcadLancaChequesF::Build()
{
    setObjectName(QStringLiteral("cadLancaChequesF"));
    SetCaption(QStringLiteral("Cadastro de Cheques"));
    SetClientSize(700, 640);
    SetPosition(poScreenCenter);
    // Lets the form's OnKeyDown below see Enter, Escape and Delete before the focused list does.
    SetKeyPreview(true);

    auto label = [](QWidget* p, const QString& caption, int left, int top, int width = 120) {
        return vcl::MakeLabel(p, caption, {left, top, width, 18});
    };
    auto edit = [](QWidget* p, const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(p, name, {left, top, width, 24});
    };
    auto mask = [](QWidget* p, const QString& name, const QString& m, int left, int top, int width) {
        auto* e = new TMaskEdit(p);
        e->SetName(name);
        if (!m.isEmpty()) e->SetEditMask(m);
        e->SetBounds(left, top, width, 24);
        return e;
    };
    auto combo = [](QWidget* p, const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(p);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto button = [](QWidget* p, const QString& name, const QString& caption, int left, int top, int width = 50) {
        return vcl::Make<TButton>(p, name, caption, {left, top, width, 24});
    };

    label(this, QStringLiteral("Nº Cheque*"), 10, 8, 90);
    DBEdit1 = edit(this, QStringLiteral("DBEdit1"), 10, 26, 90);
    label(this, QStringLiteral("Valor*"), 105, 8, 110);
    suiDBEdit1 = edit(this, QStringLiteral("suiDBEdit1"), 105, 26, 110);
    label(this, QStringLiteral("Dt.Emissão"), 220, 8, 150);
    suiDBEdit14 = mask(this, QStringLiteral("suiDBEdit14"), kLcEmissaoMask, 220, 26, 150);
    label(this, QStringLiteral("Dt.Predatado*"), 375, 8, 100);
    suiDBEdit2 = mask(this, QStringLiteral("suiDBEdit2"), kLcPredatadoMask, 375, 26, 90);
    label(this, QStringLiteral("Departamento*"), 470, 8, 160);
    suiDBLookupComboBox3 = combo(this, QStringLiteral("suiDBLookupComboBox3"), 470, 26, 165);
    suiButton19 = button(this, QStringLiteral("suiButton19"), QStringLiteral("Novo"), 640, 26);
    suiButton19->OnClick = [this](TObject*) {
        // The choice is remembered as a code, not as a position, because FillLists empties the
        // list and a new department can shift the others. The copy of the old codes is what later
        // tells the new one apart.
        const auto d = Code(suiDBLookupComboBox3, departmentCodes_);
        const QList<int> before = departmentCodes_;
        TcadDepartamentosF reg(this, db_);
        reg.ShowModal();
        FillLists();
        // With none chosen yet, the department just registered is the choice.
        std::optional<int> chosen = d;
        // Takes the first code that was not there before: with codes 3 and 5 before and 3, 8, 5
        // after, 8 is chosen. Once chosen has a value, the remaining codes are passed over, so an
        // earlier choice is kept.
        for (int code : departmentCodes_)
            if (!chosen && !before.contains(code)) chosen = code;
        Select(suiDBLookupComboBox3, departmentCodes_, chosen);
    };

    lblConta = label(this, QStringLiteral("Conta Bancária*"), 10, 54, 200);
    suiComboBox5 = combo(this, QStringLiteral("suiComboBox5"), 10, 72, 625);
    suiComboBox5->OnChange = [this](TObject*) { pegaconta(); };
    // Delete takes the account off the cheque. ReadCheque comes first so that the number, value
    // and dates already typed survive the ShowCheque that rewrites every box; the copied account
    // data are blanked in between.
    suiComboBox5->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_DELETE) return;
        suiComboBox5->SetItemIndex(-1);
        ReadCheque();
        ChequesRules::TCheque& c = cheque_.Base;
        cheque_.TipoConta.clear();
        c.Agencia.clear();
        c.DigitoA.clear();
        c.Conta.clear();
        c.DigitoC.clear();
        c.CodBanco.reset();
        c.Titular.clear();
        c.CpfCnpj.clear();
        cheque_.CodPais.reset();
        cheque_.CodEstado.clear();
        cheque_.CodIbge.clear();
        ShowCheque();
        // A key set to 0 counts as handled, so the list does not act on Delete as well.
        key = 0;
    };
    suiButton4 = button(this, QStringLiteral("suiButton4"), QStringLiteral("Nova"), 640, 72);
    suiButton4->OnClick = [this](TObject*) {
        FinanceScreens::OpenCompanyAccounts(this);
        // The accounts may have changed in the window just closed, so the list is read again. A
        // single account leaves nothing to choose and is copied into the cheque at once.
        FillAccounts();
        if (accountCodes_.size() == 1) {
            suiComboBox5->SetItemIndex(0);
            pegaconta();
        }
    };

    const int y = 100;
    auto* frame = new TGroupBox(this);
    frame->SetName(QStringLiteral("gbDadosConta"));
    frame->SetCaption(QStringLiteral(" Dados da Conta "));
    frame->SetBounds(10, y, 680, 170);
    label(frame, QStringLiteral("Tipo Conta"), 8, 18, 140);
    suiComboBox3 = combo(frame, QStringLiteral("suiComboBox3"), 8, 36, 140);
    suiComboBox3->Items().Add(QStringLiteral("CONTA CORRENTE"));
    suiComboBox3->Items().Add(QStringLiteral("CONTA POUPANÇA"));
    label(frame, QStringLiteral("Agência"), 155, 18, 70);
    suiDBEdit6 = edit(frame, QStringLiteral("suiDBEdit6"), 155, 36, 70);
    label(frame, QStringLiteral("Dígito"), 230, 18, 40);
    suiDBEdit5 = edit(frame, QStringLiteral("suiDBEdit5"), 230, 36, 35);
    label(frame, QStringLiteral("Conta"), 270, 18, 100);
    suiDBEdit8 = edit(frame, QStringLiteral("suiDBEdit8"), 270, 36, 100);
    label(frame, QStringLiteral("Dígito"), 375, 18, 40);
    suiDBEdit7 = edit(frame, QStringLiteral("suiDBEdit7"), 375, 36, 35);
    // These four boxes hold text but accept digits alone from the keyboard; leading zeros, as in
    // "0001", are therefore kept.
    for (TEdit* e : {suiDBEdit6, suiDBEdit5, suiDBEdit8, suiDBEdit7})
        e->OnKeyPress = [](TObject*, QChar& k) {
            if (!LcDigitOrBackspace(k)) k = QChar();
        };
    label(frame, QStringLiteral("Banco*"), 420, 18, 200);
    suiDBLookupComboBox1 = combo(frame, QStringLiteral("suiDBLookupComboBox1"), 420, 36, 200);
    suiButton12 = button(frame, QStringLiteral("suiButton12"), QStringLiteral("Novo"), 625, 36);
    suiButton12->OnClick = [this](TObject*) {
        if (!principalF) return;
        // Same pattern as the department button: the bank's code is saved before the refill and
        // looked up again afterwards, since positions may have moved.
        const auto b = Code(suiDBLookupComboBox1, bankCodes_);
        if (!PrincipalScreens::Open(QStringLiteral("TcadBancoF"), *principalF)) return;
        FillLists();
        Select(suiDBLookupComboBox1, bankCodes_, b);
    };
    label(frame, QStringLiteral("Titular*"), 8, 66, 300);
    suiDBEdit4 = edit(frame, QStringLiteral("suiDBEdit4"), 8, 84, 300);
    suiDBEdit4->SetMaxLength(60);
    suiDBEdit4->SetCharCase(ecUpperCase);
    label(frame, QStringLiteral("C.P.F. / C.N.P.J."), 315, 66, 150);
    suiDBEdit9 = mask(frame, QStringLiteral("suiDBEdit9"), QString(), 315, 84, 150);
    // Entering the box removes the mask and leaves bare digits, so a number of either length can
    // be typed. suiDBEdit9Exit puts back the mask that fits what was entered.
    suiDBEdit9->OnEnter = [this](TObject*) {
        const QString d = FuncoesU::OnlyDigits(suiDBEdit9->Text());
        suiDBEdit9->SetEditMask(QString());
        suiDBEdit9->SetText(d);
    };
    suiDBEdit9->OnKeyPress = [](TObject*, QChar& k) {
        if (!LcDigitOrBackspace(k)) k = QChar();
    };
    suiDBEdit9->OnExit = [this](TObject* s) { suiDBEdit9Exit(s); };
    label(frame, QStringLiteral("Conta desde"), 470, 66, 100);
    suiDBEdit17 = mask(frame, QStringLiteral("suiDBEdit17"), kLcDesdeMask, 470, 84, 80);
    label(frame, QStringLiteral("País"), 8, 114, 200);
    suiDBLookupComboBox6 = combo(frame, QStringLiteral("suiDBLookupComboBox6"), 8, 132, 200);
    label(frame, QStringLiteral("Estado"), 215, 114, 80);
    suiDBLookupComboBox7 = combo(frame, QStringLiteral("suiDBLookupComboBox7"), 215, 132, 80);
    label(frame, QStringLiteral("Cidade"), 300, 114, 250);
    suiDBLookupComboBox8 = combo(frame, QStringLiteral("suiDBLookupComboBox8"), 300, 132, 250);
    // State and city belong to the country that was chosen before, so both are cleared. ShowCheque
    // then loads the states of the new country and leaves the city list empty.
    suiDBLookupComboBox6->OnChange = [this](TObject*) {
        ReadCheque();
        cheque_.CodEstado.clear();
        cheque_.CodIbge.clear();
        ShowCheque();
    };
    // A city is valid only within its state; clearing it before ShowCheque reloads the cities
    // avoids pairing an old city with the new state.
    suiDBLookupComboBox7->OnChange = [this](TObject*) {
        ReadCheque();
        cheque_.CodIbge.clear();
        ShowCheque();
    };

    const int p = y + 178;
    label(this, QStringLiteral("Emitente"), 10, p, 200);
    FlatEdit1 = edit(this, QStringLiteral("FlatEdit1"), 10, p + 18, 280);
    // The customer code is passed by reference, so one handler serves both boxes and updates the
    // field that belongs to the box edited.
    FlatEdit1->OnChange = [this](TObject*) { CustomerChanged(FlatEdit1, IssuerCustomer); };
    suiButton8 = button(this, QStringLiteral("suiButton8"), QStringLiteral("Novo"), 295, p + 18);
    lblDestinatario = label(this, QStringLiteral("Destinatário"), 355, p, 250);
    FlatEdit9 = edit(this, QStringLiteral("FlatEdit9"), 355, p + 18, 280);
    FlatEdit9->OnChange = [this](TObject*) { CustomerChanged(FlatEdit9, RecipientCustomer); };
    suiButton13 = button(this, QStringLiteral("suiButton13"), QStringLiteral("Novo"), 640, p + 18);
    for (TButton* b : {suiButton8, suiButton13, static_cast<TButton*>(nullptr)}) {
        if (!b) break;
        // The button is usable only where the customer screen has been registered.
        b->SetEnabled(PrincipalScreens::Available(QStringLiteral("TCadClientesF")));
        b->OnClick = [](TObject*) {
            if (principalF) PrincipalScreens::Open(QStringLiteral("TCadClientesF"), *principalF);
        };
    }

    const int f = p + 48;
    // Builds one commission row and hands its controls back through the reference parameters. The
    // outer lambda captures local variables by reference, but the click handler inside captures
    // just this: it runs long after Build has returned and must not touch those locals.
    auto employee = [&](int top, const QString& n, TComboBox*& list, TEdit*& pct, TEdit*& val, TButton*& novo) {
        commissionLabels << label(this, QStringLiteral("Funcionário"), 10, top, 200);
        list = combo(this, QStringLiteral("suiDBLookupComboBox") + n, 10, top + 18, 280);
        novo = button(this, QStringLiteral("suiButtonNovoFunc") + n, QStringLiteral("Novo"), 295, top + 18);
        novo->SetEnabled(PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")));
        novo->OnClick = [this](TObject*) {
            if (principalF) PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF);
            FillLists();
        };
        commissionLabels << label(this, QStringLiteral("Comissão (%)"), 355, top, 100);
        pct = edit(this, QStringLiteral("edtPct") + n, 355, top + 18, 100);
        commissionLabels << label(this, QStringLiteral("Comissão (R$)"), 460, top, 100);
        val = edit(this, QStringLiteral("edtVl") + n, 460, top + 18, 100);
        // Percentage and value stay closed until an employee is chosen; EmployeeClick and
        // PrepareChange open them.
        pct->SetEnabled(false);
        val->SetEnabled(false);
    };
    employee(f, QStringLiteral("4"), suiDBLookupComboBox4, suiDBEdit11, suiDBEdit10, suiButton2);
    employee(f + 48, QStringLiteral("5"), suiDBLookupComboBox5, suiDBEdit13, suiDBEdit12, suiButton5);
    // Replaces the provisional names derived from the row number, such as "edtPct4", with the
    // names matching the members.
    suiDBEdit11->setObjectName(QStringLiteral("suiDBEdit11"));
    suiDBEdit10->setObjectName(QStringLiteral("suiDBEdit10"));
    suiDBEdit13->setObjectName(QStringLiteral("suiDBEdit13"));
    suiDBEdit12->setObjectName(QStringLiteral("suiDBEdit12"));
    suiDBLookupComboBox4->OnChange = [this](TObject*) { EmployeeClick(1); };
    suiDBLookupComboBox5->OnChange = [this](TObject*) { EmployeeClick(2); };
    // Entering either percentage box records the text of the first one. Recompute compares against
    // it to tell whether the first percentage was edited.
    for (TEdit* e : {suiDBEdit11, suiDBEdit13}) {
        e->OnEnter = [this](TObject*) { CommissionTextOnEnter = suiDBEdit11->Text(); };
        e->OnExit = [this](TObject*) { Recompute(true); };
    }
    suiDBEdit1->OnExit = [this](TObject*) { Recompute(true); };
    // Leaving a value box works the other way round from the percentage boxes: the amount typed
    // determines the percentage.
    suiDBEdit10->OnExit = [this](TObject*) { ValueLeft(1); };
    suiDBEdit12->OnExit = [this](TObject*) { ValueLeft(2); };

    const int g = f + 96;
    label(this, QStringLiteral("Grupo"), 10, g, 200);
    suiDBLookupComboBox9 = combo(this, QStringLiteral("suiDBLookupComboBox9"), 10, g + 18, 280);
    suiButton6 = button(this, QStringLiteral("suiButton6"), QStringLiteral("Novo"), 295, g + 18);
    suiButton6->OnClick = [this](TObject*) {
        const auto s = Code(suiDBLookupComboBox9, groupCodes_);
        TcadSetoresF reg(this, db_);
        reg.ShowModal();
        FillLists();
        Select(suiDBLookupComboBox9, groupCodes_, s);
    };
    label(this, QStringLiteral("Lançar"), 360, g, 60);
    label(this, QStringLiteral("Caixa"), 360, g + 18, 60);
    suiCheckBox2 = new TCheckBox(this);
    suiCheckBox2->SetName(QStringLiteral("suiCheckBox2"));
    suiCheckBox2->SetBounds(410, g + 10, 20, 20);
    // Ticked by default, which asks Save for a cash row; PrepareNewOwnCheque unticks it for the
    // company's own cheques.
    suiCheckBox2->SetChecked(true);

    // Vehicle and negotiation data, shown for dealerships. FormShow hides the panel for other
    // companies and closes the gap.
    pnlConcessionaria = new TPanel(this);
    pnlConcessionaria->SetName(QStringLiteral("pnlConcessionaria"));
    pnlConcessionaria->SetBounds(10, g + 50, 680, kLcPanelHeight);
    label(pnlConcessionaria, QStringLiteral("Frota do Cliente:"), 8, 8, 150);
    suiComboBox1 = combo(pnlConcessionaria, QStringLiteral("suiComboBox1"), 8, 26, 540);
    // Clears both the list and the stored vehicle. Without the second step, the next AtualizaFrota
    // would select the old vehicle again.
    suiComboBox1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_DELETE) return;
        suiComboBox1->SetItemIndex(-1);
        cheque_.Frota.reset();
        key = 0;
    };
    suiButton7 = button(pnlConcessionaria, QStringLiteral("suiButton7"), QStringLiteral("Novo"), 553, 26);
    suiButton7->SetEnabled(PrincipalScreens::Available(QStringLiteral("TCadClientesF")));
    suiButton7->OnClick = [this](TObject*) {
        if (principalF) PrincipalScreens::Open(QStringLiteral("TCadClientesF"), *principalF);
        // The fleet may have changed while the customer screen was open, so the list is rebuilt.
        AtualizaFrota();
    };
    label(pnlConcessionaria, QStringLiteral("Valor Negociado:"), 8, 56, 110);
    suiDBEdit3 = edit(pnlConcessionaria, QStringLiteral("suiDBEdit3"), 120, 54, 110);
    label(pnlConcessionaria, QStringLiteral("Taxa de Juros:"), 240, 56, 100);
    suiDBEdit15 = edit(pnlConcessionaria, QStringLiteral("suiDBEdit15"), 340, 54, 70);
    label(pnlConcessionaria, QStringLiteral("%"), 415, 56, 20);
    label(pnlConcessionaria, QStringLiteral("Observações:"), 8, 84, 110);
    suiDBEdit16 = new TMemo(pnlConcessionaria);
    suiDBEdit16->SetName(QStringLiteral("suiDBEdit16"));
    suiDBEdit16->SetBounds(120, 84, 550, 56);

    suiButton3 =
        button(this, QStringLiteral("suiButton3"), QStringLiteral("&Salvar"), 500, g + 50 + kLcPanelHeight + 10, 90);
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton1 =
        button(this, QStringLiteral("suiButton1"), QStringLiteral("&Cancelar"), 600, g + 50 + kLcPanelHeight + 10, 90);
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    // Replaces the provisional size set at the start. The tops add up from y = 100: p = 278, f =
    // 326, g = 422, so the panel starts at 472, the buttons at 632 and the client height is 666.
    SetClientSize(700, g + 50 + kLcPanelHeight + 44);

    // The Enter and Escape chains of the lists.
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        // The chain is decided by the control that has the focus. Keys not handled here keep their
        // value and go on to the control.
        QWidget* at = focusWidget();
        // Moves the focus and zeroes the key, so the same Enter or Escape is not used a second
        // time by the control.
        auto go = [&](QWidget* w) {
            if (w) w->setFocus();
            key = 0;
        };
        // For customers' cheques the account row is hidden, and the chain has to step over it in
        // both directions.
        const bool contaShown = suiComboBox5->Visible();
        // The target when going back from the account area: the department, or the predated date
        // when the department is disabled, as it is in read-only mode.
        QWidget* beforeConta =
            suiDBLookupComboBox3->Enabled() ? static_cast<QWidget*>(suiDBLookupComboBox3) : suiDBEdit2;
        if (at == suiComboBox3) {
            if (key == VK_RETURN) go(suiDBEdit6);
            else if (key == VK_ESCAPE) go(contaShown ? static_cast<QWidget*>(suiComboBox5) : beforeConta);
        } else if (at == suiDBLookupComboBox3) {
            if (key == VK_RETURN) go(contaShown ? static_cast<QWidget*>(suiComboBox5) : suiComboBox3);
            else if (key == VK_ESCAPE) go(suiDBEdit2);
        } else if (at == suiComboBox5) {
            // With company cheques the holder box is disabled because the account supplies it, so
            // Enter goes straight to the save button.
            if (key == VK_RETURN) go(suiDBEdit4->Enabled() ? static_cast<QWidget*>(suiDBEdit4) : suiButton3);
            else if (key == VK_ESCAPE) go(beforeConta);
        } else if (at == suiDBLookupComboBox6) {
            if (key == VK_RETURN) go(suiDBLookupComboBox7);
            else if (key == VK_ESCAPE) go(suiDBEdit17);
        } else if (at == suiDBLookupComboBox7) {
            if (key == VK_RETURN) go(suiDBLookupComboBox8);
            else if (key == VK_ESCAPE) go(suiDBLookupComboBox6);
        } else if (at == suiDBLookupComboBox8) {
            if (key == VK_RETURN) go(FlatEdit1);
            else if (key == VK_ESCAPE) go(suiDBLookupComboBox7);
        } else if (at == suiDBLookupComboBox4 && key == VK_RETURN) {
            go(suiDBEdit11->Enabled() ? static_cast<QWidget*>(suiDBEdit11) : suiDBLookupComboBox5);
        } else if (at == suiDBLookupComboBox5 && key == VK_RETURN) {
            go(suiDBEdit13->Enabled() ? static_cast<QWidget*>(suiDBEdit13) : suiDBLookupComboBox9);
        } else if ((at == suiDBLookupComboBox4 || at == suiDBLookupComboBox5) && key == VK_DELETE) {
            const int which = at == suiDBLookupComboBox4 ? 1 : 2;
            (which == 1 ? suiDBLookupComboBox4 : suiDBLookupComboBox5)->SetItemIndex(-1);
            // The order matters: ReadCheque refills the commission from its boxes, including the
            // old percentage and amount, so the clearing has to come after it and before
            // ShowCheque.
            ReadCheque();
            (which == 1 ? cheque_.Comissao1 : cheque_.Comissao2) = {};
            ShowCheque();
            key = 0;
        } else if ((at == suiDBLookupComboBox3 || at == suiDBLookupComboBox9) && key == VK_DELETE) {
            // Only the list is changed here. ReadCheque later turns the missing department into 0,
            // and does the same for a group that the list holds.
            static_cast<TComboBox*>(at == suiDBLookupComboBox3 ? suiDBLookupComboBox3 : suiDBLookupComboBox9)
                ->SetItemIndex(-1);
            key = 0;
        } else if (at == suiDBEdit2 &&
                   (key == VK_DELETE || (key == VK_BACK && suiDBEdit2->Text() == QLatin1String("  /  /    ")))) {
            suiDBEdit2->SetText(QString());
            go(suiDBLookupComboBox3);
        } else if (at == suiDBEdit14 && key == VK_DELETE) {
            suiDBEdit14->SetText(QString());
            go(suiDBEdit2);
        }
    };
}

// ---- Lists ---------------------------------------------------------------------------------

std::optional<int> TcadLancaChequesF::Code(const TComboBox* box, const QList<int>& codes) const
{
    // Lists and code arrays run in parallel: position i of the box belongs to codes[i]. No
    // selection, or a position beyond the array, answers no value.
    const int i = box->ItemIndex();
    if (i < 0 || i >= codes.size()) return std::nullopt;
    return codes[i];
}

// Selects by code. An absent code, or one the list does not hold, leaves nothing selected, since
// indexOf answers -1 for it.
void TcadLancaChequesF::Select(TComboBox* box, const QList<int>& codes, std::optional<int> code)
{
    box->SetItemIndex(code ? int(codes.indexOf(*code)) : -1);
}

// Reloads the lists that do not depend on the cheque. Every selection is lost, so a caller must
// follow with Select or ShowCheque to restore it.
void TcadLancaChequesF::FillLists()
{
    // Each query must give the code in the first column and the text in the second. Code and text
    // are added in the same pass, which keeps the array and the box aligned.
    auto fill = [this](TComboBox* box, QList<int>& codes, const QString& sql) {
        codes.clear();
        box->Items().Clear();
        TQuery q(db_);
        q.SQL.Add(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            codes << q.Fields(0)->AsInteger();
            box->Items().Add(q.Fields(1)->AsString());
        }
    };
    fill(suiDBLookupComboBox1, bankCodes_, QStringLiteral("SELECT COD_BANCO, BANCO FROM BANCOS ORDER BY BANCO"));
    fill(suiDBLookupComboBox3, departmentCodes_,
         QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    fill(suiDBLookupComboBox9, groupCodes_, QStringLiteral("SELECT COD_SETOR, SETOR FROM SETORES ORDER BY SETOR"));
    fill(suiDBLookupComboBox6, countryCodes_,
         QStringLiteral("SELECT COD_PAIS, NOME_PAIS FROM PAISES ORDER BY NOME_PAIS"));
    // Both employee lists come from the same query, so employeeCodes_ serves both boxes and the
    // codes of the second run are discarded.
    QList<int> employees;
    fill(suiDBLookupComboBox4, employeeCodes_,
         QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO' ORDER BY "
                        "NM_FUNCIONARIO"));
    fill(suiDBLookupComboBox5, employees,
         QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO' ORDER BY "
                        "NM_FUNCIONARIO"));
}

// Rebuilds the company accounts and leaves none selected, except when the previous cheque is being
// repeated: then its account is selected and copied by pegaconta, which needs accountCodes_
// already filled.
void TcadLancaChequesF::FillAccounts()
{
    accountCodes_.clear();
    suiComboBox5->Items().Clear();
    const QList<cadLancaChequesRules::TAccount> accounts = cadLancaChequesRules::Accounts(*db_);
    for (const cadLancaChequesRules::TAccount& a : accounts) {
        accountCodes_ << a.Codigo;
        suiComboBox5->Items().Add(cadLancaChequesRules::AccountText(a));
    }
    suiComboBox5->SetItemIndex(-1);
    if (RepeatPrevious && !accounts.isEmpty()) {
        suiComboBox5->SetItemIndex(cadLancaChequesRules::PreviousAccountIndex(accounts, PreviousAccount));
        pegaconta();
    }
}

// Copies the selected company account into the cheque. With nothing selected, or an account no
// longer found, it returns before touching the cheque.
void TcadLancaChequesF::pegaconta()
{
    const auto code = Code(suiComboBox5, accountCodes_);
    if (!code) return;
    const auto a = cadLancaChequesRules::ReadAccount(*db_, *code);
    if (!a) return;
    // Takes in what has been typed before the account's data are laid over it; otherwise the
    // ShowCheque at the end would put back older values for the number, amount and dates.
    ReadCheque();
    ChequesRules::TCheque& c = cheque_.Base;
    c.CodContasEmpresa = a->Codigo;
    cheque_.TipoConta = a->TipoConta;
    c.Agencia = a->Agencia;
    c.DigitoA = a->DigitoA;
    c.Conta = a->Conta;
    c.DigitoC = a->DigitoC;
    c.CodBanco = a->CodBanco;
    c.Titular = a->Titular;
    c.CpfCnpj = a->CpfCnpj;
    cheque_.CodPais = a->CodPais;
    cheque_.CodEstado = a->CodEstado;
    cheque_.CodIbge = a->CodIbge;
    ShowCheque();
}

// Rebuilds the vehicle list from the recipient's code, so RecipientCustomer has to be up to date
// before the call; FormShow therefore calls it last, after the names have been read.
void TcadLancaChequesF::AtualizaFrota()
{
    fleetCodes_.clear();
    suiComboBox1->Items().Clear();
    if (!cheque_.Base.CodCliente && IssuerCustomer < 0) return;
    for (const cadLancaChequesRules::TVehicle& v : cadLancaChequesRules::Fleet(*db_, RecipientCustomer)) {
        fleetCodes_ << v.Codigo;
        suiComboBox1->Items().Add(v.Texto);
    }
    // A stored vehicle code of 0 counts as no vehicle. A positive code that is not in this
    // customer's fleet also shows as no selection.
    Select(suiComboBox1, fleetCodes_, cheque_.Frota && *cheque_.Frota > 0 ? cheque_.Frota : std::nullopt);
}

// ---- The cheque on the screen ----------------------------------------------------------------

void TcadLancaChequesF::ShowCheque()
{
    const ChequesRules::TCheque& c = cheque_.Base;
    // Raised for the whole refill: setting a box's text or selection can set off change handlers,
    // and those of customers and commissions return at once while this is true.
    presetting_ = true;
    // At least two digits are shown: 7 becomes "07" and 1234 stays as it is. A number of 0 gives
    // an empty box, which ReadCheque reads back as 0.
    DBEdit1->SetText(c.NrCheque > 0 ? QStringLiteral("%1").arg(c.NrCheque, 2, 10, QLatin1Char('0')) : QString());
    suiDBEdit1->SetText(LcMoney(c.Valor));
    suiDBEdit14->SetText(c.Emissao == 0 ? QString()
                                        : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), c.Emissao));
    suiDBEdit2->SetText(c.Predatado == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.Predatado));
    Select(suiDBLookupComboBox3, departmentCodes_,
           c.CodDepartamento > 0 ? std::optional<int>(c.CodDepartamento) : std::nullopt);
    suiComboBox3->SetItemIndex(suiComboBox3->Items().IndexOf(cheque_.TipoConta));
    suiDBEdit6->SetText(c.Agencia);
    suiDBEdit5->SetText(c.DigitoA);
    suiDBEdit8->SetText(c.Conta);
    suiDBEdit7->SetText(c.DigitoC);
    Select(suiDBLookupComboBox1, bankCodes_, c.CodBanco);
    suiDBEdit4->SetText(c.Titular);
    // The mask follows the number of digits, but one already in place is kept. That is how the
    // company mask set in FormShow outlasts the ShowCheque that follows it.
    const QString digits = FuncoesU::OnlyDigits(c.CpfCnpj);
    if (!digits.isEmpty() && suiDBEdit9->EditMask().isEmpty())
        suiDBEdit9->SetEditMask(ChequesRules::CpfCnpjMask(digits));
    suiDBEdit9->SetText(digits);
    suiDBEdit17->SetText(cheque_.Desde);
    Select(suiDBLookupComboBox6, countryCodes_, cheque_.CodPais);
    // States of the country and cities of the state.
    stateCodes_.clear();
    // Both dependent lists are rebuilt on each call, so they match the cheque's country and state
    // whichever handler changed them.
    cityCodes_.clear();
    suiDBLookupComboBox7->Items().Clear();
    suiDBLookupComboBox8->Items().Clear();
    if (cheque_.CodPais) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT COD_ESTADO, UF FROM ESTADOS WHERE COD_PAIS = ? ORDER BY UF"));
        q.Params()[0].SetValue(*cheque_.CodPais);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            stateCodes_ << q.Fields(0)->AsString();
            suiDBLookupComboBox7->Items().Add(q.Fields(1)->AsString());
        }
    }
    // Has to come after the states are loaded. An empty or unknown state finds no position and
    // leaves the box without a selection.
    suiDBLookupComboBox7->SetItemIndex(int(stateCodes_.indexOf(cheque_.CodEstado)));
    // Cities are read for the state's code alone; with no state the list stays empty and so does
    // the city.
    if (!cheque_.CodEstado.isEmpty()) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral(
            "SELECT COD_IBGE, NOME_MUNICIPIO FROM MUNICIPIOS WHERE COD_ESTADO = ? ORDER BY NOME_MUNICIPIO"));
        q.Params()[0].SetValue(cheque_.CodEstado);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            cityCodes_ << q.Fields(0)->AsString();
            suiDBLookupComboBox8->Items().Add(q.Fields(1)->AsString());
        }
    }
    suiDBLookupComboBox8->SetItemIndex(int(cityCodes_.indexOf(cheque_.CodIbge)));
    Select(suiDBLookupComboBox4, employeeCodes_, cheque_.Comissao1.Funcionario);
    suiDBEdit11->SetText(LcMoney(cheque_.Comissao1.Pct));
    suiDBEdit10->SetText(LcMoney(cheque_.Comissao1.Valor));
    Select(suiDBLookupComboBox5, employeeCodes_, cheque_.Comissao2.Funcionario);
    suiDBEdit13->SetText(LcMoney(cheque_.Comissao2.Pct));
    suiDBEdit12->SetText(LcMoney(cheque_.Comissao2.Valor));
    // Group codes can be negative, so the test is against 0 and not "greater than". A code missing
    // from the list shows as empty while cheque_ keeps it.
    Select(suiDBLookupComboBox9, groupCodes_, c.CodSetor != 0 ? std::optional<int>(c.CodSetor) : std::nullopt);
    suiDBEdit3->SetText(LcMoney(cheque_.Negociado));
    suiDBEdit15->SetText(LcMoney(cheque_.TxJuros));
    suiDBEdit16->SetText(cheque_.Obs);
    presetting_ = false;
}

void TcadLancaChequesF::ReadCheque()
{
    // Overwrites the fields that have a box. The sequence number, the movement date, the company
    // flag, the account code and the stored vehicle have none here and stay as the opener or
    // another handler left them.
    ChequesRules::TCheque& c = cheque_.Base;
    // Text that is not a whole number becomes 0; toInt raises no error.
    c.NrCheque = DBEdit1->Text().trimmed().toInt();
    c.Valor = LcParseMoney(suiDBEdit1->Text());
    const rtl::TDateTime emissao = LcParseEmissao(suiDBEdit14->Text());
    c.Emissao = emissao;
    c.Predatado = LcParseDate(suiDBEdit2->Text());
    // No department selected is stored as 0, the value ShowCheque shows as an empty list.
    c.CodDepartamento = Code(suiDBLookupComboBox3, departmentCodes_).value_or(0);
    cheque_.TipoConta = suiComboBox3->Text();
    c.Agencia = suiDBEdit6->Text().trimmed();
    c.DigitoA = suiDBEdit5->Text().trimmed();
    c.Conta = suiDBEdit8->Text().trimmed();
    c.DigitoC = suiDBEdit7->Text().trimmed();
    c.CodBanco = Code(suiDBLookupComboBox1, bankCodes_);
    c.Titular = suiDBEdit4->Text().trimmed();
    c.CpfCnpj = FuncoesU::OnlyDigits(suiDBEdit9->Text());
    // An untouched box still holds the mask's slash, so emptiness is judged by digits. Otherwise a
    // lone "/" would be stored as a date.
    cheque_.Desde = FuncoesU::OnlyDigits(suiDBEdit17->Text()).isEmpty() ? QString() : suiDBEdit17->Text();
    cheque_.CodPais = Code(suiDBLookupComboBox6, countryCodes_);
    // State and city codes are strings, so Code cannot be used; the same bounds test is made here
    // and gives an empty string for no selection.
    const int s = suiDBLookupComboBox7->ItemIndex();
    cheque_.CodEstado = s >= 0 && s < stateCodes_.size() ? stateCodes_[s] : QString();
    const int m = suiDBLookupComboBox8->ItemIndex();
    cheque_.CodIbge = m >= 0 && m < cityCodes_.size() ? cityCodes_[m] : QString();
    cheque_.Comissao1 = {Code(suiDBLookupComboBox4, employeeCodes_), LcParseMoney(suiDBEdit11->Text()),
                         LcParseMoney(suiDBEdit10->Text())};
    cheque_.Comissao2 = {Code(suiDBLookupComboBox5, employeeCodes_), LcParseMoney(suiDBEdit13->Text()),
                         LcParseMoney(suiDBEdit12->Text())};
    // A reserved group that the list does not hold (the change cheques' -7) stays as preset.
    if (const auto setor = Code(suiDBLookupComboBox9, groupCodes_)) c.CodSetor = *setor;
    else if (groupCodes_.contains(c.CodSetor)) c.CodSetor = 0;
    cheque_.Negociado = LcParseMoney(suiDBEdit3->Text());
    cheque_.TxJuros = LcParseMoney(suiDBEdit15->Text());
    cheque_.Obs = suiDBEdit16->Text();
}

// ---- Openers -------------------------------------------------------------------------------

void TcadLancaChequesF::PrepareNewOwnCheque(const ChequeAcoesRules::TEntryForm& f)
{
    // Sets up a new company cheque. It must run before the form is shown, because FormShow starts
    // a blank customers' cheque when kind_ is still None.
    kind_ = TKind::NewOwn;
    editing_ = true;
    cheque_ = {};
    ChequesRules::TCheque& c = cheque_.Base;
    c.NrSeq = f.NrSeq;
    c.SnEmpresa = QStringLiteral("S");
    // Drops the time of day: in a TDateTime the whole part is the day, so 45000.75 becomes 45000.
    // The movement below keeps the time.
    c.Predatado = std::floor(f.Hoje);
    c.Valor = Currency();
    cheque_.Movimento = f.Hoje;
    // The new-row defaults.
    c.Emissao = Now();
    c.CodSetor = -3;
    c.CodDepartamento =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 COD_DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"))
            .toInt();
    // The recipient is not typed for a company cheque, so the box is disabled and its label
    // changed.
    lblDestinatario->SetEnabled(false);
    FlatEdit9->SetEnabled(false);
    lblDestinatario->SetCaption(QStringLiteral("Cliente"));
    suiCheckBox2->SetChecked(false);
    // FormShow reads this flag from the main window as well, and FormClose resets it so that the
    // next opening does not start in company mode.
    if (principalF) principalF->OwnChequeEntry = true;
    CompanyChequeMode = true;
}

void TcadLancaChequesF::PrepareChange(const ChequeAcoesRules::TEntryForm& f)
{
    // Loads a stored cheque for correction. When the row is not found, editing_ stays false and
    // the save button merely closes the form.
    kind_ = TKind::Change;
    const auto e = cadLancaChequesRules::ReadEntry(*db_, f.NrSeq);
    editing_ = e.has_value();
    if (e) cheque_ = *e;
    // The commission boxes are open only where the stored cheque already has an employee, the same
    // rule EmployeeClick applies later.
    suiDBEdit11->SetEnabled(cheque_.Comissao1.Funcionario.has_value());
    suiDBEdit10->SetEnabled(cheque_.Comissao1.Funcionario.has_value());
    suiDBEdit13->SetEnabled(cheque_.Comissao2.Funcionario.has_value());
    suiDBEdit12->SetEnabled(cheque_.Comissao2.Funcionario.has_value());
}

void TcadLancaChequesF::PrepareReadOnly(int nrSeq)
{
    kind_ = TKind::ReadOnly;
    // This is what makes the view read-only: the save button closes the form without reading the
    // boxes. The disabled controls only show it, and some others stay usable without effect on the
    // stored cheque.
    editing_ = false;
    if (const auto e = cadLancaChequesRules::ReadEntry(*db_, nrSeq)) cheque_ = *e;
    for (TControl* c : std::initializer_list<TControl*>{
             DBEdit1,      suiDBEdit1,           suiDBEdit2,           suiDBLookupComboBox3, suiButton19,
             suiComboBox5, suiButton4,           suiComboBox3,         suiDBEdit6,           suiDBEdit5,
             suiDBEdit7,   suiDBEdit8,           suiDBLookupComboBox1, suiDBEdit4,           suiDBEdit9,
             suiButton13,  suiDBLookupComboBox4, suiButton2,           suiDBEdit11,          suiDBEdit10,
             suiDBEdit14,  suiDBLookupComboBox5})
        c->SetEnabled(false);
}

void TcadLancaChequesF::PrepareSettlement(ChequesRules::TPendingCheques* list, bool empresa)
{
    // Works on a list kept by the caller, which must outlive the form because only the pointer is
    // stored. The cheque starts from the list's current row if that row is being edited, else
    // blank.
    kind_ = TKind::Settlement;
    list_ = list;
    settlementEmpresa_ = empresa;
    editing_ = list && list->Editing();
    cheque_ = {};
    if (editing_) cheque_.Base = list->Row();
    // Makes suiButton3Click use Prepare in place of Save, so the form itself writes no cheque to
    // the database.
    ChequeFromSettlement = true;
    if (principalF) principalF->SettlementChangeCheque = true;
    if (empresa) {
        CompanyChequeMode = true;
        if (principalF) principalF->OwnChequeEntry = true;
    }
}

void TcadLancaChequesF::PresetIssuer(const QString& name)
{
    // Without the flag, setting the text would run CustomerChanged, reset the customer code and
    // open the search window. The code itself is not set here; that is left to the caller.
    presetting_ = true;
    FlatEdit1->SetText(name);
    FlatEdit1->SetHint(name);
    presetting_ = false;
}

void TcadLancaChequesF::PresetRecipient(const QString& name)
{
    // Guarded like the issuer's name. The hint repeats the text so that a name longer than the box
    // can still be read.
    presetting_ = true;
    FlatEdit9->SetText(name);
    FlatEdit9->SetHint(name);
    presetting_ = false;
}

// ---- Show and close ----------------------------------------------------------------------------

void TcadLancaChequesF::FormShow(TObject*)
{
    // Either source can switch a mode on: the opener's preparation or the flags on the main
    // window. Neither can switch it off here.
    if (principalF) {
        CompanyChequeMode = CompanyChequeMode || principalF->OwnChequeEntry;
        ChequeFromSettlement = ChequeFromSettlement || principalF->SettlementChangeCheque;
    }
    // Comes before ShowCheque, which can select a department, bank or employee only if its code is
    // already in the lists.
    FillLists();
    // Shown without an opener's preparation: a new customers' cheque on the form's own table.
    if (kind_ == TKind::None) {
        kind_ = TKind::NewOwn;
        editing_ = true;
        cheque_ = {};
        ChequesRules::TCheque& c = cheque_.Base;
        c.SnEmpresa = QStringLiteral("N");
        c.NrSeq = ChequesRules::NextNrSeq(*db_);
        c.Emissao = Now();
        c.Predatado = std::floor(Now());
        cheque_.Movimento = Now();
        c.CodSetor = -3;
        // The first department in name order, or 0 when there are none.
        c.CodDepartamento = departmentCodes_.value(0, 0);
    }
    // Needed before the accounts are handled: pegaconta calls ReadCheque, and from boxes still
    // blank that would wipe the number, value and dates just prepared.
    ShowCheque();
    const QString ramo = LcCompanyText("EMPRESA_RAMOATIVIDADE");
    if (ramo != QStringLiteral("CONCESSIONÁRIA")) {
        pnlConcessionaria->SetVisible(false);
        // Ten pixels less than the panel, so a gap remains above the buttons: 150 - 10 = 140 moves
        // them from 632 to 492 and the client height from 666 to 526.
        const int shorter = kLcPanelHeight - 10;
        suiButton3->SetTop(suiButton3->Top() - shorter);
        suiButton1->SetTop(suiButton1->Top() - shorter);
        SetClientSize(ClientWidth(), ClientHeight() - shorter);
    }
    // The names of an existing cheque, without starting the lookup.
    if ((kind_ == TKind::Change || kind_ == TKind::ReadOnly) && cheque_.Base.NrSeq > 0) {
        const cadLancaChequesRules::TNames n = cadLancaChequesRules::ReadNames(*db_, cheque_.Base.NrSeq);
        // For a company cheque tied to an account, the stored recipient is not shown or taken
        // over. Otherwise an employee's name has precedence over the customer's, and the label
        // says so.
        if (!CompanyChequeMode || !cheque_.Base.CodContasEmpresa.value_or(0)) {
            if (!n.Funcionario.isEmpty()) {
                lblDestinatario->SetCaption(QStringLiteral("Destinatário (Funcionario)"));
                PresetRecipient(n.Funcionario);
            } else {
                PresetRecipient(n.NomeDestinatario);
            }
            if (n.Destinatario) RecipientCustomer = *n.Destinatario;
        }
        PresetIssuer(n.NomeEmitente);
        // The preset changes only the text, so the code is set separately; Save would otherwise
        // receive -1, meaning no issuer.
        if (n.Emitente) IssuerCustomer = *n.Emitente;
    }
    if (CompanyChequeMode) {
        // Company cheques carry no choice of employee here, so the commission lists and their
        // buttons are disabled.
        for (TControl* c :
             std::initializer_list<TControl*>{suiDBLookupComboBox4, suiDBLookupComboBox5, suiButton2, suiButton5})
            c->SetEnabled(false);
        for (TLabel* l : commissionLabels) l->SetEnabled(false);
        FillAccounts();
        // A single account is taken at once. With several, the cheque's own account is selected
        // without pegaconta, so the account data stored in the cheque are not replaced by the
        // account's present ones.
        if (accountCodes_.size() == 1) {
            suiComboBox5->SetItemIndex(0);
            pegaconta();
        } else if (cheque_.Base.CodContasEmpresa) {
            Select(suiComboBox5, accountCodes_, cheque_.Base.CodContasEmpresa);
        }
        // Follows the account handling on purpose: pegaconta runs ReadCheque, which would
        // overwrite these values with the old text of the boxes. The ShowCheque further down
        // brings them to the screen.
        if (RepeatPrevious) {
            const cadLancaChequesRules::TRepeat r = cadLancaChequesRules::Repeat(
                {PreviousChequeNumber, PreviousValue, PreviousPredatedDate, PreviousGroup, PreviousAccount});
            cheque_.Base.NrCheque = r.NrCheque;
            cheque_.Base.Valor = r.Valor;
            cheque_.Base.Predatado = r.Predatado;
            if (r.Setor) cheque_.Base.CodSetor = *r.Setor;
        }
        for (TControl* c : std::initializer_list<TControl*>{
                 suiButton12, suiComboBox3, suiDBEdit6, suiDBEdit5, suiDBEdit8, suiDBEdit7, suiDBLookupComboBox1,
                 suiDBEdit4, suiDBEdit9, suiDBEdit17, suiDBLookupComboBox6, suiDBLookupComboBox7, suiDBLookupComboBox8})
            c->SetEnabled(false);
        // Replaces any mask that an earlier ShowCheque chose from the digits; the later one finds
        // a mask present and leaves it.
        suiDBEdit9->SetEditMask(kLcCnpjMask);
        // The account data come only from the chosen company account.
        QWidget* frame = suiDBEdit6->Parent();
        TFont(frame).SetColor(clBlue);
        for (QLabel* l : frame->findChildren<QLabel*>()) TFont(l).SetColor(clBlue);
        for (TComboBox* c : {suiDBLookupComboBox6, suiDBLookupComboBox7, suiDBLookupComboBox8})
            TFont(c).SetColor(clGray);
    } else {
        lblConta->SetVisible(false);
        suiComboBox5->SetVisible(false);
        suiButton4->SetVisible(false);
        // The form shorter by the account row.
        const int rowTop = suiComboBox5->Top() + suiComboBox5->Height();
        // With the tops set in Build: the row ends at 72 + 24 = 96 and its label starts at 54, so
        // 96 - 54 + 4 = 46 pixels are removed and the group box moves from 100 to 54.
        const int shorter = rowTop - lblConta->Top() + 4;
        // Direct children only: the controls inside the group box and the panel move with their
        // parent and would otherwise be shifted twice.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->y() >= rowTop) w->move(w->x(), w->y() - shorter);
        SetClientSize(ClientWidth(), ClientHeight() - shorter);
    }
    // Shows what was changed in cheque_ after the first display, such as the values repeated from
    // the previous cheque.
    ShowCheque();
    if (DBEdit1->Enabled()) DBEdit1->SetFocus();
    AtualizaFrota();
    // Placed last so that it replaces any caption given to the recipient earlier.
    if (ramo == QStringLiteral("SINDICATO")) lblDestinatario->SetCaption(QStringLiteral("Associado*"));
}

void TcadLancaChequesF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (principalF) principalF->OwnChequeEntry = false;
    // Covers closing by whatever way: a row of the settlement's list still being edited is given
    // up, so the list is not left in edit state.
    if (kind_ == TKind::Settlement && list_ && list_->Editing()) list_->Cancel();
}

// ---- Customers and commissions ---------------------------------------------------------------

void TcadLancaChequesF::CustomerChanged(TEdit* edit, int& code)
{
    if (presetting_) return;
    // The code is dropped as soon as the text changes, so an old customer cannot stay attached to
    // a new name. It remains -1 if there is no lookup.
    code = -1;
    if (!CustomerLookup) return;
    const auto [chosen, name] = CustomerLookup(edit->Text());
    code = chosen;
    // Writing the chosen name changes the text again; without the flag this handler would call
    // itself and open a second search.
    presetting_ = true;
    edit->SetText(name);
    edit->SetHint(name);
    presetting_ = false;
    if (edit == FlatEdit9) AtualizaFrota();
}

void TcadLancaChequesF::EmployeeClick(int which)
{
    if (presetting_) return;
    // Brings in the value as typed, since the commission is calculated from it, and keeps the
    // other boxes from being reset by ShowCheque.
    ReadCheque();
    TComboBox* list = which == 1 ? suiDBLookupComboBox4 : suiDBLookupComboBox5;
    TEdit* pct = which == 1 ? suiDBEdit11 : suiDBEdit13;
    TEdit* val = which == 1 ? suiDBEdit10 : suiDBEdit12;
    cadLancaChequesRules::TCommission& c = which == 1 ? cheque_.Comissao1 : cheque_.Comissao2;
    const auto employee = Code(list, employeeCodes_);
    // Clearing the employee also clears the percentage and amount, so no commission is left
    // without someone to receive it.
    if (!employee) {
        pct->SetEnabled(false);
        val->SetEnabled(false);
        c = {};
        ShowCheque();
        return;
    }
    pct->SetEnabled(true);
    val->SetEnabled(true);
    const cadLancaChequesRules::TEmployeeRates rates = cadLancaChequesRules::EmployeeRates(*db_, *employee);
    // Starting from 0 makes the fallback work: if the dialog is not shown or brings no percentage,
    // AppliedPct uses the employee's cheque rate.
    ChosenCommissionPct = Currency();
    if (cadLancaChequesRules::AsksKind(rates) && AskCommission) AskCommission(*employee);
    c.Funcionario = employee;
    c.Pct = cadLancaChequesRules::AppliedPct(ChosenCommissionPct, rates.Cheque);
    // For a cheque of 1500.00 at 2.5 % the amount is 1500 × 2.5 / 100 = 37.50.
    c.Valor = cadLancaChequesRules::CommissionValue(cheque_.Base.Valor, c.Pct);
    ShowCheque();
}

void TcadLancaChequesF::Recompute(bool)
{
    if (presetting_) return;
    // The comparison is made on text and before ShowCheque reformats the box. The first commission
    // is recalculated only if its percentage differs from the recorded text; the second is
    // recalculated on each call.
    const bool changed = suiDBEdit11->Text() != CommissionTextOnEnter;
    ReadCheque();
    if (changed) cheque_.Comissao1 = cadLancaChequesRules::FromPct(cheque_.Base.Valor, cheque_.Comissao1);
    cheque_.Comissao2 = cadLancaChequesRules::FromPct(cheque_.Base.Valor, cheque_.Comissao2);
    ShowCheque();
    // The displayed text becomes the new reference, so leaving another box without an edit does
    // not count as a change.
    CommissionTextOnEnter = suiDBEdit11->Text();
}

void TcadLancaChequesF::ValueLeft(int which)
{
    if (presetting_) return;
    ReadCheque();
    cadLancaChequesRules::TCommission& c = which == 1 ? cheque_.Comissao1 : cheque_.Comissao2;
    // For 37.50 typed on a cheque of 1500.00 the percentage becomes 37.50 × 100 / 1500 = 2.5. A
    // cheque value of 0 cannot be divided by, so the rule then goes from percentage to value.
    c = cadLancaChequesRules::FromValue(cheque_.Base.Valor, c);
    ShowCheque();
}

void TcadLancaChequesF::suiDBEdit9Exit(TObject*)
{
    // An empty box is accepted and stays without a mask, so the first ShowCheque with digits can
    // still choose one.
    const QString digits = FuncoesU::OnlyDigits(suiDBEdit9->Text());
    if (digits.isEmpty()) return;
    suiDBEdit9->SetEditMask(ChequesRules::CpfCnpjMask(digits));
    suiDBEdit9->SetText(digits);
    // A warning only: the number stays in the box and the focus is free to move on.
    const QString warning = ChequesRules::CpfCnpjRefusal(digits);
    if (!warning.isEmpty()) MessageDlg(warning, mtWarning, {mbOK}, QStringLiteral("Informação"));
}

// ---- Save and cancel -----------------------------------------------------------------------------

void TcadLancaChequesF::Focus(TFoco f)
{
    // Translates the rules' answer into a control, which keeps the rules free of widgets. Nenhum
    // leaves the focus where it is.
    switch (f) {
    case TFoco::NrCheque: DBEdit1->SetFocus(); break;
    case TFoco::Valor: suiDBEdit1->SetFocus(); break;
    case TFoco::Predatado: suiDBEdit2->SetFocus(); break;
    case TFoco::Departamento: suiDBLookupComboBox3->SetFocus(); break;
    case TFoco::Conta: suiComboBox5->SetFocus(); break;
    case TFoco::Banco: suiDBLookupComboBox1->SetFocus(); break;
    case TFoco::Titular: suiDBEdit4->SetFocus(); break;
    case TFoco::Nenhum: break;
    }
}

void TcadLancaChequesF::suiButton3Click(TObject*)
{
    // Nothing is open for editing in the read-only view, or when the cheque to change was not
    // found, so the button acts as a plain close.
    if (!editing_) {
        Close();
        return;
    }
    ReadCheque();
    cadLancaChequesRules::TSaveInput in;
    in.Cheque = cheque_;
    // Every kind except Change counts as a new row; the read-only view has already returned above.
    in.Novo = kind_ != TKind::Change;
    in.EmpresaMode = CompanyChequeMode;
    in.Settlement = kind_ == TKind::Settlement || ChequeFromSettlement;
    in.LancarCaixa = suiCheckBox2->Checked();
    // A hidden account list passes an empty text, so leftovers in it cannot reach the rules.
    in.AccountText = suiComboBox5->Visible() ? suiComboBox5->Text() : QString();
    in.Conta = Code(suiComboBox5, accountCodes_);
    in.Emitente = IssuerCustomer;
    in.Destinatario = RecipientCustomer;
    in.DestinatarioTexto = FlatEdit9->Text();
    in.Veiculo = Code(suiComboBox1, fleetCodes_);
    // Outside a settlement, Save writes the cheque and its cash row itself. In a settlement,
    // Prepare only checks and completes the cheque, and the caller's list receives it below.
    if (!in.Settlement) {
        cadLancaChequesRules::TContext ctx;
        ctx.Now = Now();
        ctx.Usuario = dadosF ? dadosF->UserCode : 0;
        // The register code is passed on only if its query is open, has a row and holds a value;
        // otherwise it stays unset, which differs from a code of 0.
        if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                ctx.Ecf = f->AsInteger();
        LastSave = cadLancaChequesRules::Save(*db_, in, ctx);
    } else {
        LastSave = cadLancaChequesRules::Prepare(in);
    }
    // On a refusal the typed data, editing_ and the list's edit state are left alone, so the user
    // can correct the field that receives the focus and save again.
    if (!LastSave.Ok()) {
        MessageDlg(LastSave.Refusal, mtWarning, {mbOK}, QStringLiteral("Informação"));
        Focus(LastSave.Focus);
        return;
    }
    cheque_ = LastSave.Cheque;
    // Must come before Close, because FormClose cancels a settlement row that is still being
    // edited.
    if (in.Settlement && list_) list_->Post(cheque_.Base);
    editing_ = false;
    if (!LastSave.Message.isEmpty()) MessageDlg(LastSave.Message, mtInformation, {mbOK}, QStringLiteral("Informação"));
    Close();
}

void TcadLancaChequesF::suiButton1Click(TObject*)
{
    // The list's edit is cancelled before closing; the cheque on the screen is simply dropped, as
    // nothing has been written up to this point.
    if (kind_ == TKind::Settlement && list_ && list_->Editing()) list_->Cancel();
    editing_ = false;
    Close();
}

namespace cadLancaChequesU {

void RegisterScreen()
{
    // Registers how the screen is opened. The request is taken from CurrentEntryForm at that
    // moment, the matching Prepare method runs before ShowModal so FormShow finds kind_ set, and
    // the form is destroyed when the modal call returns.
    PrincipalScreens::Register(ChequeAcoesRules::kEntryForm, [](TprincipalF&) {
        TcadLancaChequesF form(nullptr);
        const ChequeAcoesRules::TEntryForm& f = cadChequesAcoesU::CurrentEntryForm();
        if (f.NovoEmpresa) form.PrepareNewOwnCheque(f);
        else form.PrepareChange(f);
        form.ShowModal();
    });
}

} // namespace cadLancaChequesU
