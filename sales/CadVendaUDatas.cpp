// The document screen's header strip: the number edit and its duplicate check, the document date
// and the right to back-date a new document, the validity pair with its month calendar, the
// employee, department and commission lookups with their keys and "Novo" buttons, the quote box.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

#include <QDateTime>

#include <cmath>

namespace {

namespace DR = CadVendaDatasRules;
namespace R = CadVendaRules;

// Leaves the focus where it is when the control cannot take it, for instance while hidden or
// disabled. The pointer itself must not be null.
void DatFocus(TControl* c)
{
    if (c->CanFocus()) c->SetFocus();
}

// What the date edit shows when nothing is typed: three pairs of blanks and two slashes. The
// comparisons are exact, so this text has to follow the edit's mask.
const QString kEmptyDateMask = QStringLiteral("  /  /  ");

// The document's partner is the company itself (its CPF_CNPJ is the company's CNPJ).
bool DatCompanyPartner(const TDataSet* partner, const QString& cnpj)
{
    // The test for an empty CNPJ comes first; without it, a partner with no CPF_CNPJ would equal a
    // company with none and pass for the company itself.
    return !cnpj.isEmpty() && CampoTexto(partner, "CPF_CNPJ") == cnpj;
}

} // namespace

// ---- Number ---------------------------------------------------------------------------------------

void TcadVendaF::DBEdit1Enter(TObject*)
{
    // Remembers the number on entry so that VerificaNFCadastrada can skip the lookup when it is
    // unchanged. An empty edit is remembered as "0".
    const QString shown = DBEdit1->Text().trimmed();
    NumeroAoEntrar = shown.isEmpty() ? QStringLiteral("0") : shown;
}

void TcadVendaF::DBEdit1KeyPress(TObject*, QChar& Key)
{
    // Lets through digits, Backspace (8) and Ctrl+V (22); anything else is replaced by a null
    // character and never reaches the edit. Pasted text is not examined here.
    const ushort c = Key.unicode();
    if (Key.isDigit() || c == 8 || c == 22) return;
    Key = QChar();
}

void TcadVendaF::DBEdit1Exit(TObject*)
{
    // An empty number, a closed table or a header that is not being edited leaves everything as it
    // was, including the Numero fields.
    if (DBEdit1->Text().trimmed().isEmpty() || !tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    // What the row holds now, the typed number already in it.
    const QString own = CampoTexto(h, outgoing ? "NF" : "NF_ENTRADA");
    if (!own.isEmpty()) NumeroAnterior = own.toInt();
    if (!CampoTexto(h, "NR_ORCAMENTO").isEmpty()) NumeroAnterior = CampoTexto(h, "NR_ORCAMENTO").toInt();
    NumeroProximo = DBEdit1->Text().trimmed();
    // The flag is "S" only while the called method runs, marking the number as typed by the user.
    // It is cleared after each call so that calls from elsewhere do not see it.
    NumeroDigitado = QStringLiteral("S");
    VerificaNFCadastrada();
    NumeroDigitado.clear();
    // Sales go on to DefineOrcamento, and so do entries whose partner is the company itself. An
    // entry from any other partner stops after the duplicate check.
    if (outgoing || DatCompanyPartner(qryListaClientes, CompanyText("CNPJ"))) {
        NumeroDigitado = QStringLiteral("S");
        DefineOrcamento();
        NumeroDigitado.clear();
    }
}

// Checks the typed number against existing documents and, when it is taken, marks it in
// NumeroDuplicado, tells the user and returns to the edit. It does nothing while the document is
// being cancelled.
void TcadVendaF::VerificaNFCadastrada()
{
    namespace N = CadVendaNumbers;
    if (Cancelando || DBEdit1->Text().trimmed().isEmpty() || !tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    // The kind selects both the lookup and the message. Anything that is not outgoing is a
    // purchase; an outgoing document is an open form when BO_ORCAMENTO is "S", and a sale
    // otherwise.
    const N::TTypedNumber kind = !outgoing                                             ? N::TTypedNumber::Purchase
                                 : CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S") ? N::TTypedNumber::OpenForm
                                                                                       : N::TTypedNumber::Sale;
    if (kind == N::TTypedNumber::Purchase) {
        // Purchases are checked only while the fiscal purchase panel is showing, and not when the
        // partner is the company itself.
        if (!pnlFiscalCompra->Visible() || DatCompanyPartner(qryListaClientes, CompanyText("CNPJ"))) return;
    }
    const QString typed = DBEdit1->Text().trimmed();
    // Only a document still being inserted is checked. Leaving the edit without changing the
    // number costs no query.
    if (typed == NumeroAoEntrar || h->State() != dsInsert) return;
    if (!N::TypedNumberTaken(*db_, kind, typed, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                             CampoTexto(h, "COD_CLIENTE")))
        return;
    // The column is taken from the edit's own binding, so these lines work for whichever number
    // column DBEdit1 is showing.
    TField* bound = h->FieldByName(DBEdit1->DataField());
    if (NumeroAnterior < 1) bound->Clear();
    else bound->SetAsInteger(NumeroAnterior);
    NumeroProximo = QString::number(NumeroAnterior);
    NumeroDuplicado = QStringLiteral("S");
    MessageDlg(N::TypedNumberTakenText(kind, RamoAtividade()), mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
    DatFocus(DBEdit1);
}

// ---- Document date --------------------------------------------------------------------------------

void TcadVendaF::suiDBEdit17Enter(TObject*)
{
    // Moving on to the date closes the customer list, except in the "HOTEL" line of business.
    if (RamoAtividade() != QLatin1String("HOTEL") && tbClientes->Active() && HeaderEditing()) EscondeListaClientes();
}

// A user whose ALTERAR_VENDA is "N" needs the keypad password to give a new document a date other
// than today's. Only the day is compared, so a different time today asks for nothing. Existing
// documents and empty dates are not questioned.
void TcadVendaF::suiDBEdit17Exit(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TField* date = tbClientes->FieldByName(QStringLiteral("DT_VENDA"));
    // The edit has written what it holds: a text that is no date left the date as it was.
    if (tbClientes->State() == dsInsert && UserText("ALTERAR_VENDA") == QLatin1String("N") && !date->IsNull() &&
        rtl::DateTimeToQDateTime(date->AsDateTime()).date() != QDate::currentDate()) {
        // A hook, when installed, takes the place of the standard password prompt. Both return
        // true when permission is refused.
        auto& keypad = PrincipalHooks::Keypad();
        const bool refused =
            keypad ? keypad(QStringLiteral("ALTERAR_VENDA"), QStringLiteral("ALTERAR DT.VENDA"))
                   : ExecutaSenhaTeclado(QStringLiteral("ALTERAR_VENDA"), QStringLiteral("ALTERAR DT.VENDA"));
        // A refusal puts back the current date and time, not the date the document had before.
        if (refused) date->SetValue(QDateTime::currentDateTime());
    }
}

// ---- Validity pair --------------------------------------------------------------------------------

void TcadVendaF::suiDBEdit8Enter(TObject*)
{
    // Purchases get no calendar; their date is typed.
    if (!tbClientes->Active() || CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada) return;
    // The edit's position is converted to the form's coordinates, because the edit sits in a panel
    // and the calendar is placed on the form. It opens 2 pixels below the edit.
    const QPoint below = suiDBEdit8->Widget()->mapTo(this, QPoint(0, suiDBEdit8->Height() + 2));
    MonthCalendar2->SetBounds(below.x(), below.y(), MonthCalendar2->Width(), MonthCalendar2->Height());
    TField* f = tbClientes->FindField(suiDBEdit8->DataField());
    const bool dated = f && !f->IsNull() && FuncoesU::IsDateTimeText(f->AsString());
    // The whole part of a date value is the day and the fraction the time, so 45000.75 becomes
    // 45000. With no usable date the calendar opens on today.
    MonthCalendar2->SetDate(dated ? std::floor(f->AsDateTime()) : rtl::Date());
    MonthCalendar2->SetVisible(true);
    // Brings the calendar above the panels it overlaps.
    MonthCalendar2->Widget()->raise();
}

void TcadVendaF::MonthCalendar2Click(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TField* f = tbClientes->FieldByName(suiDBEdit8->DataField());
    // Stores the chosen day at 08:00, since 8/24 of a day is eight hours: day 45000 is stored as
    // about 45000.333.
    f->SetAsDateTime(std::floor(MonthCalendar2->Date()) + 8.0 / 24.0);
    MonthCalendar2->SetVisible(false);
    // The focus goes back to the edit first, so that SelectNext moves on from there. Leaving the
    // edit then runs suiDBEdit8Exit, which works out the number of days.
    DatFocus(suiDBEdit8);
    SelectNext(suiDBEdit8);
}

void TcadVendaF::suiDBEdit8Exit(TObject*)
{
    // Hidden before any of the checks, so the calendar does not stay open when the header is not
    // being edited.
    MonthCalendar2->SetVisible(false);
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    if (CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada) {
        // Turns the pair of dates into a number of days. When no number can be worked out, the
        // stored one is kept. Anything not marked as an entry, including an empty ENTRADA_SAIDA,
        // takes this branch.
        if (const auto days = DR::DiasDeValidade(DR::DataDe(h, "DT_VENDA"), DR::DataDe(h, "VALIDADE_ORC")))
            CampoGrava(h, "VENDA_VALIDADE_ORC_DIAS", *days);
    } else if (suiDBEdit8->Text() != kEmptyDateMask) {
        // The same for purchases, from the document date to the entry date, and only when the edit
        // holds more than the empty mask.
        if (const auto days = DR::DiasDeEntrada(DR::DataDe(h, "DT_VENDA"), DR::DataDe(h, "NOTA_DT_ENTRADA")))
            CampoGrava(h, "NOTA_DIAS_ENTRADA", *days);
    }
}

// The reverse of suiDBEdit8Exit: the typed number of days, counted from the document date, gives
// the validity or entry date. The two edits therefore keep each other in step.
void TcadVendaF::suiDBEdit15Exit(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
    TField* days =
        h->FieldByName(outgoing ? QStringLiteral("VENDA_VALIDADE_ORC_DIAS") : QStringLiteral("NOTA_DIAS_ENTRADA"));
    // Worked out once, before the days are corrected. A negative number is replaced by the one the
    // rule returns, and the date is written only when the rule yields one.
    const DR::TDiasDepois after = DR::DiasDepois(DR::DataDe(h, "DT_VENDA"), days->AsInteger());
    if (days->AsInteger() < 0) days->SetAsInteger(after.Dias);
    if (after.Data)
        h->FieldByName(outgoing ? QStringLiteral("VALIDADE_ORC") : QStringLiteral("NOTA_DT_ENTRADA"))
            ->SetAsDateTime(*after.Data);
}

void TcadVendaF::suiDBEdit8KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    // Backspace clears the pair only in the date edit, and only when nothing is left in the mask;
    // otherwise it deletes a character as usual. Delete clears from either edit.
    const bool emptyMask = Sender == suiDBEdit8 && suiDBEdit8->Text() == kEmptyDateMask;
    if (!(Key == VK_DELETE || (Key == VK_BACK && emptyMask)) || !tbClientes->Active() || !HeaderEditing()) return;
    Key = 0;
    // Date and days are emptied together, because each is derived from the other and one left
    // behind would contradict the empty one.
    tbClientes->FieldByName(suiDBEdit8->DataField())->Clear();
    tbClientes->FieldByName(suiDBEdit15->DataField())->Clear();
    SelectNext(Sender == suiDBEdit8 ? static_cast<TControl*>(suiDBEdit8) : suiDBEdit15);
}

// ---- Lookups --------------------------------------------------------------------------------------

namespace {

// Delete empties the columns, Enter moves on, Esc moves back.
void DatLookupKeys(TcadVendaF& f, TControl* lookup, Word& Key, std::initializer_list<const char*> columns)
{
    // When the header is not being edited, Delete returns before the key is consumed and nothing
    // is cleared. Enter and Esc are consumed and move the focus regardless.
    if (Key == VK_DELETE) {
        if (!f.tbClientes->Active() || !f.HeaderEditing()) return;
        Key = 0;
        for (const char* c : columns) f.tbClientes->FieldByName(QLatin1String(c))->Clear();
    } else if (Key == VK_RETURN || Key == VK_ESCAPE) {
        const bool forward = Key == VK_RETURN;
        Key = 0;
        f.SelectNext(lookup, forward);
    }
}

} // namespace

void TcadVendaF::suiDBLookupComboBox2KeyDown(TObject*, Word& Key, TShiftState)
{
    DatLookupKeys(*this, edtFuncionario, Key, {"COD_FUNCIONARIO"});
}

void TcadVendaF::suiDBLookupComboBox8KeyDown(TObject*, Word& Key, TShiftState)
{
    // The percentage is cleared along with the employee, so no commission rate remains without a
    // person. The indication lookup below does the same with its own pair.
    DatLookupKeys(*this, edtComissaoVenda, Key, {"FUNC_COMISSAO_VENDA", "FUNC_PC_VENDA"});
}

void TcadVendaF::suiDBLookupComboBox6KeyDown(TObject*, Word& Key, TShiftState)
{
    DatLookupKeys(*this, edtComissaoIndicacao, Key, {"FUNC_COMISSAO_INDICACAO", "FUNC_PC_INDICACAO"});
}

// Does not use DatLookupKeys, because Enter and Esc lead to particular controls here instead of
// the next or previous one.
void TcadVendaF::suiDBLookupComboBox3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE) {
        if (!tbClientes->Active() || !HeaderEditing()) return;
        Key = 0;
        tbClientes->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->Clear();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Esc tries the employee, then the validity date, and ends at the quote box, so a disabled
        // control is stepped over.
        if (edtFuncionario->Enabled() && edtFuncionario->CanFocus()) edtFuncionario->SetFocus();
        else if (suiDBEdit8->Enabled() && suiDBEdit8->CanFocus()) suiDBEdit8->SetFocus();
        else DatFocus(suiDBCheckBox1);
    } else if (Key == VK_RETURN) {
        Key = 0;
        // The purchase panel takes precedence over the open page. On the items page Enter goes to
        // the commission panel if it is showing, and otherwise starts a new item. On a page not
        // named here the key is consumed and the focus stays.
        if (pnlFiscalCompra->Visible()) DatFocus(chkGerarSped);
        else if (suiPageControl1->ActivePage() == tsReceber) DatFocus(cbFormaPagamento);
        else if (suiPageControl1->ActivePage() == tsTransporte) DatFocus(cbModalidadeFrete);
        else if (suiPageControl1->ActivePage() == tsItens) {
            if (pnlComissao->Visible()) DatFocus(edtComissaoIndicacao);
            else CadastraItem();
        }
    }
}

void TcadVendaF::suiButton18Click(TObject*)
{
    // Opens the employee screen; when there is no main form or the screen does not open, the list
    // is left alone. Otherwise it is refreshed, so that an employee just registered can be chosen.
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF)) return;
    try {
        if (tbFuncionarios->Active()) tbFuncionarios->Refresh();
    } catch (const std::exception&) {
        // The list keeps the rows it had.
    }
}

void TcadVendaF::suiButton19Click(TObject*)
{
    // Works like the employee button, for the department list.
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TcadDepartamentosF"), *principalF)) return;
    try {
        if (tbDepartamentos->Active()) tbDepartamentos->Refresh();
    } catch (const std::exception&) {
        // The list keeps the rows it had.
    }
}

void TcadVendaF::suiDBCheckBox1Click(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    // Taking the focus away makes the box give up its edit before the change is acted on. The rest
    // waits for timerOrcamentoTimer, so it runs after this click has finished.
    SetActiveControl(nullptr);
    timerOrcamento->SetEnabled(true);
}
