// The check-in's customer: the search as the user types, the choice, a new customer, the
// customer's address, the overdue debt against the limit, credit and debt, and the neighbourhood.
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/LookupKeys.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadCheckinU.h"

namespace R = cadCheckinRules;

namespace {
// Finds the customer and the neighbourhood by lookup as the user types and carries the choice into
// the check-in's fields. Typing in the customer edit drops CustomerCode and restarts a timer; the
// timer fills the grid, and a choice there goes through LoadCustomer, which fills the address and
// checks overdue debt, before the agreements are applied. The change handlers also run for texts
// set by code, so SuppressSearch and silent_ hold them back, and codes are assigned after the
// customer's text. The neighbourhood has its own query and grid, with lime for a known code and
// red for none.
QString Col(TQuery& q, const char* column) { return q.FieldByName(QLatin1String(column))->AsString(); }
} // namespace

void TcadCheckinF::edtClienteEnter()
{
    if (dadosF) dadosF->KeepEnterKey = true;
    enteredCustomerText_ = edtCliente->Text();
}

// When focus goes into the grid the list must stay open, so nothing else happens here. Otherwise
// the customer is loaded again only if the text differs from the one noted on entry or at the last
// choice and a code is held.
void TcadCheckinF::edtClienteExit()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (grdClientes->Focused()) return;
    grdClientes->SetVisible(false);
    if (edtCliente->Text() != enteredCustomerText_ && CustomerCode > 0) LoadCustomer();
}

void TcadCheckinF::edtClienteChange()
{
    // Any change of text drops the code, even one made by the program. Code that sets both must
    // therefore set the text first and CustomerCode after it.
    CustomerCode = -1;
    if (!SuppressSearch && !silent_) lookup::RestartWait(*tmBusca, 300);
    // The flag covers one change only; the next keystroke searches again.
    SuppressSearch = false;
}

void TcadCheckinF::edtClienteKeyDown(Word& Key)
{
    // With the list open these keys move into it instead of leaving the edit; with it closed they
    // pass through untouched.
    if ((Key == VK_RETURN || Key == VK_DOWN || Key == VK_NEXT) && grdClientes->Visible()) {
        Key = 0;
        grdClientes->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadCheckinF::tmBuscaTimer()
{
    // Makes the timer fire once per pause; the next change starts it again.
    tmBusca->SetEnabled(false);
    ++SearchesRun;
    qryClientes->Close();
    // Typing leaves the code at -1, so a positive one was set by the program after the last change
    // and is looked up directly, ignoring the text.
    if (CustomerCode > 0) {
        qryClientes->SQL.SetText(R::CustomerByCodeLines().join(QLatin1Char('\n')));
        qryClientes->ParamByName(QStringLiteral("pCliente")).SetAsInteger(CustomerCode);
        qryClientes->Open();
        if (qryClientes->IsEmpty() || Col(*qryClientes, "NOME_RAZAO").isEmpty()) {
            SuppressSearch = true;
            edtCliente->Clear();
            CustomerCode = -1;
        }
    } else {
        const bool contains = rbContenha->Checked();
        const QString text = edtCliente->Text();
        qryClientes->SQL.SetText(R::CustomerSearchLines(text).join(QLatin1Char('\n')));
        for (const auto& [name, value] : R::CustomerSearchParams(text, contains))
            qryClientes->ParamByName(name).SetValue(value);
        qryClientes->Open();
    }
    // One-shot request to choose without showing the list. If the search found nothing, the list
    // stays as it was and no customer is chosen.
    if (PickFirst) {
        PickFirst = false;
        if (!qryClientes->IsEmpty()) ChooseCustomer(true);
        return;
    }
    grdClientes->SetVisible(true);
    grdClientes->BringToFront();
}

void TcadCheckinF::ChooseCustomer(bool byDoubleClick)
{
    if (!qryClientes->Active() || qryClientes->IsEmpty()) return;
    const int code = qryClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    // A search still due from the last keys would reopen the grid over the terms after the choice.
    tmBusca->SetEnabled(false);
    SuppressSearch = true;
    edtCliente->SetText(Col(*qryClientes, "NOME_RAZAO"));
    // Cleared here as well, so that an assignment that raised no change cannot swallow the user's
    // next search.
    SuppressSearch = false;
    CustomerCode = code;
    // Provisional figure from the search row; LoadCustomer replaces it with the credit worked out
    // by R::OverdueDebt once the customer is accepted.
    edtCreditoAtual->SetText(
        R::MoneyText(rtl::Currency(qryClientes->FieldByName(QStringLiteral("CLI_CREDITO"))->AsFloat())));
    grdClientes->SetVisible(false);
    // Without this, edtClienteExit would see a changed text and load the customer, debt check
    // included, a second time.
    enteredCustomerText_ = edtCliente->Text();
    if (!LoadCustomer()) return;
    ApplyAgreements();
    // Focus already in the value field is left there.
    if (edtValor->Focused()) return;
    // The first match wins. An enabled, visible apartment comes first. A double click, or a
    // PickFirst search, then goes to the size or, failing that, the value. From the keyboard it is
    // the guests' count, then the value if there is no size box, then the quantity if
    // btnMensalista shows, else the size.
    TControl* next = nullptr;
    if (edtApartamento->Enabled() && edtApartamento->Visible()) next = edtApartamento;
    else if (byDoubleClick) next = cbTamanho->Visible() ? static_cast<TControl*>(cbTamanho) : edtValor;
    else if (edtPessoas->Visible()) next = edtPessoas;
    else if (!cbTamanho->Visible()) next = edtValor;
    else if (btnMensalista->Visible()) next = edtQtde;
    else next = cbTamanho;
    if (next->CanFocus()) next->SetFocus();
}

void TcadCheckinF::grdClientesExit()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // edtClienteExit leaves the list open when focus enters it, so hiding it falls to this
    // handler.
    grdClientes->SetVisible(false);
}

void TcadCheckinF::btnNovoClick()
{
    SetActiveControl(nullptr);
    grdClientes->SetVisible(false);
    const int code = TCadClientesF::AddForCaller(db_);
    SuppressSearch = true;
    edtCliente->Clear();
    SuppressSearch = false;
    // No customer was added: the search starts over with an empty edit.
    if (code <= 0) {
        edtCliente->SetFocus();
        return;
    }
    const QString name =
        db_->QueryValue(QStringLiteral("select nome_razao from clientes where cod_cliente=?"), {code}).toString();
    SuppressSearch = true;
    edtCliente->SetText(name);
    SuppressSearch = false;
    CustomerCode = code;
    enteredCustomerText_ = name;
    if (!LoadCustomer()) return;
    ApplyAgreements();
    TControl* next = edtApartamento->Enabled() && edtApartamento->Visible() ? static_cast<TControl*>(edtApartamento)
                     : cbTamanho->Visible()                                 ? static_cast<TControl*>(cbTamanho)
                                                                            : static_cast<TControl*>(edtValor);
    if (next->CanFocus()) next->SetFocus();
}

// Needs CustomerCode set. Returns false with the code back at -1 when no row exists or the debt is
// refused, so callers must stop before ApplyAgreements. The row stays open to the end because the
// debt limit is read from it.
bool TcadCheckinF::LoadCustomer()
{
    TQuery q(db_);
    q.SQL.SetText(R::CustomerByCodeLines().join(QLatin1Char('\n')));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(CustomerCode);
    q.Open();
    if (q.IsEmpty()) {
        SuppressSearch = true;
        edtCliente->Clear();
        CustomerCode = -1;
        return false;
    }
    // The address, phones and remarks are taken over only for containers, where edtHospedes holds
    // the delivery place; for a hotel stay the same edit holds the guests.
    if (Containers()) {
        edtHospedes->SetText(
            R::AddressLine(Col(q, "ENDERECO_RESIDENCIAL"), Col(q, "NR_RESIDENCIAL"), Col(q, "REFERENCIA_RESIDENCIAL")));
        // Keeps edtBairroChange from dropping the code and opening the neighbourhood list while
        // the texts are set.
        silent_ = true;
        if (!q.FieldByName(QStringLiteral("BAIRRO_CODIGO"))->IsNull()) {
            edtBairro->SetText(Col(q, "BAIRRO_NOME"));
            edtBairro->SetColor(clLime);
            // A coded neighbourhood shows lime. The free text of the residential address shows red
            // and carries no code.
            NeighbourhoodCode = q.FieldByName(QStringLiteral("BAIRRO_CODIGO"))->AsInteger();
        } else if (!Col(q, "BAIRRO_RESIDENCIAL").trimmed().isEmpty()) {
            edtBairro->SetText(Col(q, "BAIRRO_RESIDENCIAL"));
            edtBairro->SetColor(clRed);
            NeighbourhoodCode = -1;
        }
        silent_ = false;
        if (!Col(q, "CEP_RESIDENCIAL").trimmed().isEmpty()) edtCep->SetText(Col(q, "CEP_RESIDENCIAL"));
        const QString mobile = Col(q, "CELULAR").trimmed(), home = Col(q, "TELEFONE_RESIDENCIAL").trimmed();
        // The mobile number goes first and the home number second. With no mobile, the home number
        // moves to the first field and the second is emptied.
        edtTelefone->SetText(mobile.isEmpty() ? home : mobile);
        edtTelefone2->SetText(mobile.isEmpty() ? mobile : home);
        mmObsCliente->SetText(Col(q, "OBSERVACAO"));
        LoadedRemarks = Col(q, "OBSERVACAO");
    }
    lblCpf->SetCaption(R::DocumentLine(Col(q, "CPF_CNPJ"), Col(q, "EMAIL")));
    // The replaced line's texts win over the customer's.
    if (!PresetNeighbourhood.isEmpty()) {
        silent_ = true;
        edtBairro->SetText(PresetNeighbourhood);
        silent_ = false;
    }
    if (!PresetAddress.isEmpty()) edtHospedes->SetText(PresetAddress);
    if (!PresetCep.isEmpty()) edtCep->SetText(PresetCep);
    if (!PresetPhone.isEmpty()) edtTelefone->SetText(PresetPhone);
    if (!PresetRemarks.isEmpty()) edtObs->SetText(PresetRemarks);
    if (!PresetPhone2.isEmpty()) edtTelefone2->SetText(PresetPhone2);

    const R::TDebt debt = R::OverdueDebt(*db_, CustomerCode, Today.isValid() ? Today : QDate::currentDate());
    if (debt.Overdue > rtl::Currency(0)) {
        lblDebito->SetCaption(QStringLiteral("Débito Atual: ") + R::MoneyText(debt.Overdue));
        lblDebito->Font().SetColor(clRed);
        lblDebito->SetLeft(386);
        lblDebito->SetVisible(true);
        btnVerDebitos->SetVisible(true);
        const rtl::Currency limit(q.FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat());
        // A true result from the keypad counts as refusal. It is asked only when the overdue sum
        // calls for a supervisor under this customer's limit.
        if (R::DebtNeedsSupervisor(debt.Overdue, limit) &&
            PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("CHECKIN CLIENTE DEBITO"))) {
            // Clearing the edit raises a change; the flag stops that from starting a new search.
            SuppressSearch = true;
            edtCliente->Clear();
            CustomerCode = -1;
            edtCliente->SetFocus();
            return false;
        }
    } else {
        lblDebito->SetCaption(QStringLiteral("Cliente sem débitos."));
        lblDebito->Font().SetColor(clBlue);
        lblDebito->SetLeft(466);
        lblDebito->SetVisible(true);
        btnVerDebitos->SetVisible(false);
    }
    // The label appears only for a positive credit, while the edit below shows the figure even
    // when it is zero.
    lblCredito->SetVisible(debt.Credit > rtl::Currency(0));
    if (debt.Credit > rtl::Currency(0))
        lblCredito->SetCaption(QStringLiteral("Crédito Atual: ") + R::MoneyText(debt.Credit));
    edtCreditoAtual->SetText(R::MoneyText(debt.Credit));
    return true;
}

void TcadCheckinF::btnVerDebitosClick()
{
    // A user holding the right is never asked; for others, a true result from the keypad ends the
    // call.
    if (!ReceivablesRight && PrincipalHooks::Keypad()(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")))
        return;
    {
        // The block destroys the console before focus returns to the check-in. It is preset to one
        // customer, written as code, hyphen and name: code 57 gives "57-" followed by the name.
        TcadConsultaReceberF console(nullptr, db_);
        console.edtCliente->SetText(QString::number(CustomerCode) + QLatin1Char('-') + edtCliente->Text());
        console.cbTodosClientes->SetChecked(false);
        console.PorCliente = true;
        console.ShowModal();
    }
    if (cbTamanho->CanFocus()) cbTamanho->SetFocus();
}

// ---- Neighbourhood ------------------------------------------------------------------------------

namespace {
// Callers test the rows straight after this call and read them as CODIGO and DESCRICAO.
void NeighbourhoodLookup(TQuery& q, const QString& text)
{
    FuncoesU::BuildLookupSelect(q, text, QStringLiteral("CAD_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"),
                                QStringLiteral("BAIRRO_NOME"), QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"),
                                QStringLiteral("BAIRRO_STATUS"), QString());
}
} // namespace

void TcadCheckinF::edtBairroEnter()
{
    NeighbourhoodLookup(*qryBairros, edtBairro->Text().trimmed());
    // The code is dropped on entry and won back on exit. If "Centro" is left untouched and the
    // query's current row is "Centro", edtBairroExit sets its code again.
    NeighbourhoodCode = -1;
    enteredNeighbourhoodText_ = edtBairro->Text();
}

void TcadCheckinF::edtBairroChange()
{
    // Reacts to the user's typing only, not to texts set while the edit lacks focus.
    if (silent_ || !edtBairro->Focused()) return;
    NeighbourhoodCode = -1;
    NeighbourhoodLookup(*qryBairros, edtBairro->Text().trimmed());
    grdBairros->SetVisible(!qryBairros->IsEmpty());
    if (grdBairros->Visible()) grdBairros->BringToFront();
}

void TcadCheckinF::edtBairroKeyDown(Word& Key)
{
    if (Key == VK_RETURN || Key == VK_DOWN) {
        Key = 0;
        const QString t = edtBairro->Text();
        // A blank or unchanged text moves on to the next control. A changed one must be settled in
        // the list, so focus goes there if it is visible and otherwise stays.
        if ((t == enteredNeighbourhoodText_ && !t.trimmed().isEmpty()) || t.trimmed().isEmpty()) SelectNext(edtBairro);
        else if (grdBairros->Visible()) grdBairros->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Escape steps back to the previous control here, unlike in the customer edit, where it
        // closes the screen.
        SelectNext(edtBairro, false);
    }
}

void TcadCheckinF::edtBairroExit()
{
    // Moving into the list keeps it and its query open, since TakeNeighbourhood reads the chosen
    // row from there. An empty list is closed and the text discarded.
    if (grdBairros->Focused()) {
        if (qryBairros->IsEmpty()) {
            grdBairros->SetVisible(false);
            qryBairros->Close();
            silent_ = true;
            edtBairro->Clear();
            silent_ = false;
            NeighbourhoodCode = -1;
            edtBairro->SetColor(clRed);
            btnAtualizarBairro->SetEnabled(false);
        }
        return;
    }
    // Only an exact match with the current row counts, capitals included; a partly typed name gets
    // no code.
    const bool equal = qryBairros->Active() && !qryBairros->IsEmpty() &&
                       edtBairro->Text() == qryBairros->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (equal) {
        NeighbourhoodCode = qryBairros->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        edtBairro->SetColor(clLime);
        btnAtualizarBairro->SetEnabled(true);
    } else if (NeighbourhoodCode == -1) {
        edtBairro->SetColor(clRed);
        btnAtualizarBairro->SetEnabled(false);
    }
    grdBairros->SetVisible(false);
    qryBairros->Close();
}

void TcadCheckinF::TakeNeighbourhood()
{
    if (!qryBairros->Active() || qryBairros->IsEmpty()) {
        edtBairro->SetColor(clRed);
        btnAtualizarBairro->SetEnabled(false);
        NeighbourhoodCode = -1;
    } else {
        NeighbourhoodCode = qryBairros->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        // The code is already set, so the change handler must stay off or it could drop it again.
        silent_ = true;
        edtBairro->SetText(qryBairros->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        silent_ = false;
        edtBairro->SetColor(clLime);
        btnAtualizarBairro->SetEnabled(true);
    }
    grdBairros->SetVisible(false);
    edtCep->SetFocus();
}

void TcadCheckinF::btnAtualizarBairroClick()
{
    // Both codes must be real: a red neighbourhood has -1 and writes nothing. The update goes to
    // the customer's record at once, without waiting for the check-in to be concluded.
    if (CustomerCode <= 0 || NeighbourhoodCode <= 0) return;
    R::UpdateCustomerNeighbourhood(*db_, CustomerCode, NeighbourhoodCode);
    MessageDlg(QStringLiteral("Bairro Atualizado com sucesso!"), mtInformation, {mbOK});
}
