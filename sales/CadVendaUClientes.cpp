// Customer and supplier picking: the customer list rebuilt as a name is typed, its keys and the
// drop-down grid that serves one edit at a time, the walk-in toggle, the tax warning, the payment
// plans of the customer's group, applying a partner (employee and fragrance defaults, the credit
// panel), the registration buttons and the partner checks before a fiscal document.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <QApplication>

namespace {

namespace H = CadVendaCabecalho;
namespace L = CadVendaLeituras;
namespace R = CadVendaRules;

// Writes the edit without its OnChange running, so a name set by code does not rebuild the list as
// typing does. The handler found is put back as it was, including a null one left by the walk-in
// toggle.
void CliShow(TEdit* e, const QString& text)
{
    const TNotifyEvent change = e->OnChange;
    e->OnChange = nullptr;
    e->SetText(text);
    e->OnChange = change;
}

TModalResult CliNotice(const QString& text)
{
    return MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
}

} // namespace

// The list, the grid and its keys serve one edit at a time, and listaDono_ says which. Until an
// edit has been entered, any value other than edtFornecedor counts as the customer side.
bool TcadVendaF::ListaSobFornecedor() const { return listaDono_ == edtFornecedor; }

void TcadVendaF::suiDBLookupComboBox1Enter(TObject* Sender)
{
    // The owner is set on entry, before typing, because the change, scroll and grid handlers
    // choose the field to write by it. The grid is then moved under that edit.
    listaDono_ = Sender == edtFornecedor ? edtFornecedor : edtCliente;
    suiDBGrid3->SetLeft(listaDono_->Left());
    CFOPLembrado = edtCfop->Text();
    // Stays on until the exit handler drops it, so the Enter key reaches the key handler below
    // while the edit has focus.
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadVendaF::suiDBLookupComboBox1Change(TObject* Sender)
{
    // Callers also pass a null Sender to rebuild the list without a search text. The side still
    // comes from listaDono_, not from Sender.
    const QString text =
        Sender == edtCliente || Sender == edtFornecedor ? static_cast<TEdit*>(Sender)->Text() : QString();
    const bool supplierSide = ListaSobFornecedor();
    TQuery* q = qryListaClientes;
    q->Close();
    L::PreparaListaClientes(*q, ListarTodosClientes || ListarTodosFornecedores, supplierSide, text,
                            edtFornecedor->Text());
    q->Open();
    // A number typed is also tried as a code: "125" moves the list to the row with COD_CLIENTE 125
    // when the query returned it. A failed Locate is ignored.
    if (R::AllDigits(text)) q->Locate(QStringLiteral("COD_CLIENTE"), text.toLongLong());
    // The request to list everyone holds for one rebuild. It must be set again before the next
    // call, or the typed text filters the list as usual.
    if (supplierSide) ListarTodosFornecedores = false;
    else ListarTodosClientes = false;
    // Shown after the query has opened and been positioned, because the scroll handler writes the
    // row's code to the header while the grid is visible. The supplier edit does not open the grid
    // by typing; Down or Page Down does.
    if (edtCliente->Focused()) suiDBGrid3->SetVisible(true);
    if (suiDBGrid3->Visible()) suiDBGrid3->Widget()->raise();
}

void TcadVendaF::suiDBLookupComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (principalF && principalF->ModoCheckIn) return;
    TEdit* edit = Sender == edtFornecedor ? edtFornecedor : edtCliente;
    // Down and Page Down open the grid with a list rebuilt on an empty text, then move into it. If
    // the grid is already visible, the current list is kept and just gets the focus.
    if (Key == VK_NEXT || Key == VK_DOWN) {
        if (!suiDBGrid3->Visible()) {
            suiDBGrid3->SetVisible(true);
            suiDBLookupComboBox1Change(nullptr);
        }
        if (qryListaClientes->IsEmpty()) edtCliente->SetFocus();
        else if (suiDBGrid3->Visible()) suiDBGrid3->SetFocus();
        else edtDtVenda->SetFocus();
        return;
    }
    // The supplier side ends here, so the code match further down can write COD_CLIENTE without
    // checking the side again.
    if (edit == edtFornecedor) {
        if (Key == VK_RETURN) {
            if (suiDBGrid3->Visible()) suiDBGrid3->SetFocus();
            else edtDtVenda->SetFocus();
        } else if (Key == VK_ESCAPE) {
            edtCliente->SetFocus();
        }
        return;
    }
    if (Key == VK_RETURN && suiDBGrid3->Visible()) suiDBGrid3->SetFocus();
    // A text equal to the full name on the current row stores that row's code at once. A partial
    // name such as "Mar" against "Maria" stores nothing here.
    const QString name = CampoTexto(qryListaClientes, "NOME_RAZAO");
    if (HeaderEditing() && !name.isEmpty() && edit->Text() == name)
        tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))
            ->SetValue(qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    // With no grid open, Enter walks forward, to the supplier if it is visible or else to the sale
    // date, and Escape goes back to the CFOP.
    if (!suiDBGrid3->Visible()) {
        if (Key == VK_RETURN) {
            if (edtFornecedor->Visible()) edtFornecedor->SetFocus();
            else edtDtVenda->SetFocus();
        } else if (Key == VK_ESCAPE) {
            edtCfop->SetFocus();
        }
    }
}

void TcadVendaF::suiDBLookupComboBox1Exit(TObject* Sender)
{
    if (principalF && principalF->ModoCheckIn) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    // Focus going into the grid means the choice is still under way, so the grid stays open and
    // the text is not judged yet. KeepEnterKey has already been dropped by then.
    if (QApplication::focusWidget() == suiDBGrid3->Widget()) return;
    suiDBGrid3->SetVisible(false);
    TEdit* edit = Sender == edtFornecedor ? edtFornecedor : edtCliente;
    const char* column = edit == edtFornecedor ? "COD_FORNECEDOR" : "COD_CLIENTE";
    // With no list row to compare, a typed text survives if the header already holds a code for
    // this side; otherwise it names nobody and is cleared.
    if (!qryListaClientes->Active() || qryListaClientes->IsEmpty()) {
        if (edit->Text().isEmpty() == false && CampoTexto(tbClientes, column).isEmpty()) edit->SetText(QString());
        return;
    }
    const QVariant listCode = qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    // The exact name stores the row's code. Any other text is cleared when the header's code
    // differs from the row's: with header 12 and row 30 the text goes, with 30 on both it stays.
    // The header's code is not changed by the clearing.
    if (edit->Text() == CampoTexto(qryListaClientes, "NOME_RAZAO")) {
        if (HeaderEditing()) tbClientes->FieldByName(QLatin1String(column))->SetValue(listCode);
    } else if (CampoTexto(tbClientes, column) != listCode.toString()) {
        CliShow(edit, QString());
    }
}

void TcadVendaF::suiDBLookupComboBox1KeyPress(TObject*, QChar& Key)
{
    // The asterisk toggles between a registered customer and a free name. On an entry document it
    // is an ordinary character, since such a document needs a registered partner side.
    if (Key != QLatin1Char('*') || CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada) return;
    // Swallows the asterisk so it does not end up in the name.
    Key = QChar();
    if (!SemCadastro) {
        Label4->SetCaption(QStringLiteral("Sem cadastro*"));
        // The three handlers that search, match and clear are detached before the text is emptied,
        // so a free name is neither looked up nor wiped on exit. OnKeyPress stays attached, which
        // lets a second asterisk switch back.
        edtCliente->OnChange = nullptr;
        edtCliente->OnExit = nullptr;
        edtCliente->OnKeyDown = nullptr;
        edtCliente->SetText(QString());
        suiDBGrid3->SetVisible(false);
        lblAvisoCliente->SetVisible(false);
        SemCadastro = true;
    } else {
        Label4->SetCaption(QStringLiteral("Cliente*"));
        LigaEdicaoCliente();
        SemCadastro = false;
    }
}

void TcadVendaF::LigaEdicaoCliente()
{
    // Connects the same three handlers that the walk-in toggle removes. ValidaCliente calls it too
    // when it takes the sale out of walk-in mode; a handler added to one list belongs in the
    // other.
    edtCliente->OnChange = [this](TObject* s) { suiDBLookupComboBox1Change(s); };
    edtCliente->OnExit = [this](TObject* s) { suiDBLookupComboBox1Exit(s); };
    edtCliente->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBLookupComboBox1KeyDown(s, k, sh); };
}

bool TcadVendaF::ReabreListaClientes(const QVariant& code)
{
    TQuery* q = qryListaClientes;
    // The scroll handler is set aside while the query closes, opens and moves, as it would
    // otherwise write passing rows into the header and change the warning and the limits.
    const TDataSetNotifyEvent scroll = q->AfterScroll;
    q->AfterScroll = nullptr;
    q->Close();
    // Replaces the typed filter with the full list of active customers, and the query keeps this
    // SQL afterwards. A later plain Close and Open therefore repeats the full list, not the last
    // search.
    q->SQL.SetText(R::CustomerListSql(R::TCustomerListMode::FullActive, false));
    q->Open();
    // False means the code is not in the active list; the current row then belongs to someone else
    // and must not be read as this partner.
    const bool found = q->Locate(QStringLiteral("COD_CLIENTE"), code);
    q->AfterScroll = scroll;
    return found;
}

void TcadVendaF::qryListaClientesAfterScroll(TDataSet* DataSet)
{
    TDataSet* q = DataSet;
    // An empty list leaves the warning, limits and payment plan controls as the last row set them.
    if (q->IsEmpty()) return;
    const QVariant code = q->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    const QString name = CampoTexto(q, "NOME_RAZAO");
    const bool editing = tbClientes->Active() && HeaderEditing();
    // The row the grid stands on is taken while the grid is shown.
    auto take = [&](const char* column) {
        try {
            // Writes the row's code when the grid is visible, the header is in edit, and code and
            // name are both filled. A code equal to the stored one is not set again.
            if (suiDBGrid3->Visible() && editing && !code.isNull() && !name.isEmpty() &&
                CampoTexto(tbClientes, column) != code.toString())
                tbClientes->FieldByName(QLatin1String(column))->SetValue(code);
        } catch (const std::exception&) {
            // The field keeps its value; the post checks it.
        }
    };
    if (ListaSobFornecedor()) {
        // The text follows the row while the grid itself has focus. During typing the edit keeps
        // what the user wrote.
        if (suiDBGrid3->Focused()) CliShow(edtFornecedor, name);
        take("COD_FORNECEDOR");
    } else {
        LimiteMensalCliente = rtl::Currency(q->FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat());
        if (suiDBGrid3->Focused()) CliShow(edtCliente, name);
        // The warning depends on the row's tax flag, its CPF or CNPJ, whether it is the company's
        // consumer customer, and the company's CRT.
        const R::TTaxWarning w =
            R::TaxWarning(CampoTexto(q, "CLI_SUBSTITUTO"), CampoTexto(q, "CPF_CNPJ"),
                          code.toString() == CompanyText("EMPRESA_COD_CONSUMIDOR"), CompanyText("CRT"));
        // A flag other than "S" always unticks the box; with "S" the rule's own answer decides.
        // Both cases overwrite a tick made by hand on the previous row.
        if (CampoTexto(q, "CLI_SUBSTITUTO") != QLatin1String("S")) chkSemIcmsSt->SetChecked(false);
        else chkSemIcmsSt->SetChecked(w.SemIcmsSt);
        lblAvisoCliente->SetCaption(w.Text);
        lblAvisoCliente->Font().SetColor(w.Red ? clRed : clBlue);
        lblAvisoCliente->SetVisible(!w.Text.isEmpty());
        take("COD_CLIENTE");
    }
    // The fixed payment plans of the customer's group.
    const int plans = code.isNull() ? 0 : L::PlanosDoGrupo(*db_, code);
    for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto, rbFixas, rbOutras})
        c->SetVisible(plans >= 1);
    // Fixed plans are the default, then a payment form already stored on the header moves the
    // choice to the other button. Two plans and an empty FORMA_PAGAMENTO give rbFixas; two plans
    // and a filled one give rbOutras.
    if (plans >= 1) rbFixas->SetChecked(true);
    if (edtFormaPgto->Visible() && !CampoTexto(tbClientes, "FORMA_PAGAMENTO").isEmpty()) rbOutras->SetChecked(true);
}

void TcadVendaF::AplicaParceiro()
{
    TDataSet* h = tbClientes;
    const QString business = RamoAtividade();
    const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
    Label4->SetCaption(QStringLiteral("Cliente*"));
    if (business == QLatin1String("LAVANDERIA")) {
        chkFaturaLocacao->SetCaption(QStringLiteral("Com essência "));
        chkFaturaLocacao->Font().SetColor(clBlack);
    }
    const QVariant customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    // The defaults are given to a new document, so reopening a saved one does not replace its
    // employee or fragrance. They must come before the list is reopened below, while the current
    // row can still be the one just picked.
    if (h->State() == dsInsert) {
        // The row is trusted for the employee when its code equals the header's customer. An empty
        // or zero COD_FUNCIONARIO leaves the header's employee alone.
        if (qryListaClientes->Active() && !qryListaClientes->IsEmpty() &&
            CampoTexto(qryListaClientes, "COD_FUNCIONARIO").toInt() > 0 &&
            CampoTexto(qryListaClientes, "COD_CLIENTE") == customer.toString())
            h->FieldByName(QStringLiteral("COD_FUNCIONARIO"))
                ->SetValue(qryListaClientes->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Value());
        if (business == QLatin1String("LAVANDERIA") && customer.toInt() >= 1) {
            // No value means nothing is known for this customer: the caption stays unverified and
            // COM_ESSENCIA is not written. A known false still writes "N" and marks the caption as
            // verified.
            if (const std::optional<bool> with = L::ComEssencia(*db_, customer)) {
                chkFaturaLocacao->SetCaption(QStringLiteral("Com essência (verificado)"));
                chkFaturaLocacao->Font().SetColor(*with ? clBlue : clBlack);
                h->FieldByName(QStringLiteral("COM_ESSENCIA"))
                    ->SetAsString(*with ? QStringLiteral("S") : QStringLiteral("N"));
            }
        }
    }
    // The second test matters when the setting is blank: a null customer also reads as an empty
    // text and would otherwise pass for the consumer.
    const bool isConsumer = customer.toString() == consumer && !consumer.isEmpty();
    if (isConsumer) {
        LimiteMensalCliente = 0;
        LimiteCliente = 0;
    } else {
        TQuery* q = qryListaClientes;
        const bool found = ReabreListaClientes(customer);
        ClienteEncontrado = found;
        // ReabreListaClientes has already put the scroll handler back, so it is set aside again
        // for the two Locate calls that visit the supplier's row and return.
        const TDataSetNotifyEvent scroll = q->AfterScroll;
        q->AfterScroll = nullptr;
        if (found) {
            CliShow(edtCliente, CampoTexto(q, "NOME_RAZAO"));
            LimiteMensalCliente = rtl::Currency(q->FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat());
            LimiteCliente = rtl::Currency(q->FieldByName(QStringLiteral("CLI_CREDITO"))->AsFloat());
        } else {
            // A customer outside the active list loses both text and code, so the header does not
            // keep a code whose name cannot be shown. The supplier below is treated the same way.
            CliShow(edtCliente, QString());
            TcadVendaBusy busy(Ocupado);
            h->FieldByName(QStringLiteral("COD_CLIENTE"))->Clear();
        }
        const QVariant supplier = h->FieldByName(QStringLiteral("COD_FORNECEDOR"))->Value();
        if (!supplier.isNull()) {
            // Suppliers are found in the same list by COD_CLIENTE. The row is remembered first and
            // restored after, leaving the list on the customer for the code that reads it next.
            const QVariant back = q->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
            if (q->Locate(QStringLiteral("COD_CLIENTE"), supplier)) {
                CliShow(edtFornecedor, CampoTexto(q, "NOME_RAZAO"));
            } else {
                CliShow(edtFornecedor, QString());
                TcadVendaBusy busy(Ocupado);
                h->FieldByName(QStringLiteral("COD_FORNECEDOR"))->Clear();
            }
            q->Locate(QStringLiteral("COD_CLIENTE"), back);
        }
        q->AfterScroll = scroll;
    }
    // The credit panel.
    if (!isConsumer && LimiteCliente > 0) {
        pnlInformacoes->SetVisible(true);
        pnlInformacoes->SetHeight(56);
        pnlCredito->SetVisible(true);
        MostraCredito();
    } else {
        pnlInformacoes->SetVisible(false);
    }
}

// ---- Buttons ------------------------------------------------------------------------------------

void TcadVendaF::AbreCadastroCliente(const QVariant& code, std::function<void(TCadClientesF&)> prepare)
{
    TCadClientesF form(nullptr, db_);
    // The code is handed over both through the shared module and the form, with 0 standing for no
    // customer. The caller's preparation runs last, just before the modal form opens.
    if (dadosF) dadosF->CustomerToEdit = code.isNull() ? 0 : code.toInt();
    form.CustomerToEdit = code.isNull() ? 0 : code.toInt();
    if (prepare) prepare(form);
    form.ShowModal();
}

int TcadVendaF::NovoCadastro(const std::function<void(TCadClientesF&)>& prepare, QString& name)
{
    // Reset before the form opens, so a code left by an earlier registration is not taken for a
    // new one.
    if (dadosF) dadosF->SavedCustomerCode = -1;
    TCadClientesF form(nullptr, db_);
    prepare(form);
    form.ShowModal();
    // A code of zero or more in the shared module wins over the form's own, and the name comes
    // from the same source as the code. Callers read a negative result as nothing saved.
    const bool shared = dadosF && dadosF->SavedCustomerCode >= 0;
    name = shared ? dadosF->SavedCustomerName : form.SavedCustomerName;
    return shared ? dadosF->SavedCustomerCode : form.SavedCustomerCode;
}

void TcadVendaF::MostraCadastrado(TEdit* edit, const QString& name)
{
    // Expects the caller to have set the matching ListarTodos flag: the rebuild runs with an empty
    // text for the side in listaDono_, and the flag is what makes it list everyone.
    const TNotifyEvent change = edit->OnChange, enter = edit->OnEnter;
    edit->OnChange = nullptr;
    edit->OnEnter = nullptr;
    edit->SetText(name);
    suiDBLookupComboBox1Change(nullptr);
    // The rebuild may have opened the grid if the customer edit has focus, and no choice is
    // pending here.
    suiDBGrid3->SetVisible(false);
    edit->OnChange = change;
    edit->OnEnter = enter;
}

void TcadVendaF::FlatButton4Click(TObject*)
{
    const QVariant customer = tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    AbreCadastroCliente(customer, nullptr);
    // Closing and opening reruns the same SQL, so changes made in the registration appear. The
    // scroll handler stays connected and refreshes the warning, limits and plans for the customer.
    qryListaClientes->Close();
    qryListaClientes->Open();
    qryListaClientes->Locate(QStringLiteral("COD_CLIENTE"), customer);
    // The registration may have moved the customer to another state.
    TrocaCFOP();
}

void TcadVendaF::FlatButton20Click(TObject*)
{
    const QVariant supplier = tbClientes->FieldByName(QStringLiteral("COD_FORNECEDOR"))->Value();
    AbreCadastroCliente(supplier, nullptr);
    // The list is reread as for the customer, but the CFOP is left alone because it follows the
    // customer's place, not the supplier's.
    qryListaClientes->Close();
    qryListaClientes->Open();
    qryListaClientes->Locate(QStringLiteral("COD_CLIENTE"), supplier);
}

void TcadVendaF::FlatButton21Click(TObject*)
{
    QString name;
    const int saved = NovoCadastro([](TCadClientesF& form) { form.SupplierMode = true; }, name);
    if (saved >= 0 && HeaderEditing()) {
        // Flag and owner are set before MostraCadastrado, whose rebuild reads both; set later, the
        // new supplier could be missing from a list filtered for the customer.
        ListarTodosFornecedores = true;
        listaDono_ = edtFornecedor;
        MostraCadastrado(edtFornecedor, name);
        tbClientes->FieldByName(QStringLiteral("COD_FORNECEDOR"))->SetAsInteger(saved);
    }
    edtDtVenda->SetFocus();
}

void TcadVendaF::FlatButton2Click(TObject*)
{
    const QVariant customer = tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    SalesScreens::TLastPurchases& history = SalesScreens::LastPurchases();
    // The history screen is reached through a function registered elsewhere, which may be unset.
    // When set, it receives -1 for a sale without a customer.
    if (!history) {
        CliNotice(QStringLiteral("A tela \"Últimas Compras\" ainda não está disponível."));
        return;
    }
    history(customer.isNull() ? -1 : customer.toInt());
    BringToFront();
}

void TcadVendaF::suiButton13Click(TObject*)
{
    // The observation's first lines pre-fill the registration.
    const R::TObservationPrefill prefill =
        R::ObservationPrefill(tbClientes->Active() ? memoObservacao->Lines().ToStringList() : QStringList());
    const bool supplier =
        (principalF && principalF->PurchaseMode) || CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada;
    // The lines used for the registration are removed from the observation and the rest is joined
    // again. With the header out of edit they still fill the form, but the observation stays
    // whole.
    if (prefill.Taken && HeaderEditing()) {
        TcadVendaBusy busy(Ocupado);
        tbClientes->FieldByName(QStringLiteral("OBSERVACAO"))
            ->SetAsString(prefill.Remaining.join(QStringLiteral("\r\n")));
    }
    QString savedName;
    const int saved = NovoCadastro(
        [&](TCadClientesF& form) {
            form.SupplierMode = supplier;
            form.ReturnMode = !supplier;
            if (prefill.Taken)
                for (size_t i = 0; i < 13; ++i) form.PrefillData[i] = prefill.Data[i];
        },
        savedName);
    // A sale to the consumer with an identification typed on the note carries its own name, so a
    // cancelled registration does not rebuild the list under it.
    const bool walkIn = !CampoTexto(tbClientes, "NOTA_IDENTIFICACAO").isEmpty() &&
                        CampoTexto(tbClientes, "COD_CLIENTE") == CompanyText("EMPRESA_COD_CONSUMIDOR");
    if (saved < 0 || !HeaderEditing()) {
        if (!walkIn) suiDBLookupComboBox1Change(nullptr);
    } else {
        ListarTodosClientes = true;
        MostraCadastrado(edtCliente, savedName);
        tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(saved);
    }
    if (edtFornecedor->Visible()) edtFornecedor->SetFocus();
    else edtDtVenda->SetFocus();
    // Brings the list back to the header's customer after the rebuild, before the CFOP is worked
    // out again.
    if (qryListaClientes->Active())
        qryListaClientes->Locate(QStringLiteral("COD_CLIENTE"),
                                 tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    TrocaCFOP();
}

// ---- The drop-down grid ---------------------------------------------------------------------------

void TcadVendaF::suiDBGrid3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        // Escape closes the grid through its exit handler once the focus leaves. It does not undo:
        // a row passed over with the arrows has already been written to the header.
        Key = 0;
        (ListaSobFornecedor() ? edtFornecedor : edtCliente)->SetFocus();
        return;
    }
    if (Key != VK_RETURN || qryListaClientes->IsEmpty()) return;
    Key = 0;
    // Hidden before anything else, since the scroll handler writes no code while the grid is
    // invisible. The code is then read once from the chosen row, and later moves of the list
    // cannot alter it.
    suiDBGrid3->SetVisible(false);
    const QVariant code = qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    const TDataSetNotifyEvent scroll = qryListaClientes->AfterScroll;
    qryListaClientes->AfterScroll = nullptr;
    if (ListaSobFornecedor()) {
        if (HeaderEditing()) tbClientes->FieldByName(QStringLiteral("COD_FORNECEDOR"))->SetValue(code);
        CliShow(edtFornecedor, CampoTexto(qryListaClientes, "NOME_RAZAO"));
        qryListaClientes->AfterScroll = scroll;
        edtDtVenda->SetFocus();
        return;
    }
    CliShow(edtCliente, CampoTexto(qryListaClientes, "NOME_RAZAO"));
    qryListaClientes->AfterScroll = scroll;
    if (HeaderEditing()) tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetValue(code);
    // After a customer the next stop is the supplier when that edit is shown; after a supplier it
    // is the sale date.
    if (edtFornecedor->Visible()) edtFornecedor->SetFocus();
    else edtDtVenda->SetFocus();
}

void TcadVendaF::suiDBGrid3DblClick(TObject*)
{
    if (qryListaClientes->IsEmpty()) return;
    suiDBGrid3->SetVisible(false);
    const QVariant code = qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    // A double click confirms the row for whichever side owns the list and goes straight to the
    // sale date, skipping the supplier edit that Enter would visit.
    if (HeaderEditing())
        tbClientes->FieldByName(ListaSobFornecedor() ? QStringLiteral("COD_FORNECEDOR") : QStringLiteral("COD_CLIENTE"))
            ->SetValue(code);
    edtDtVenda->SetFocus();
}

void TcadVendaF::suiDBGrid3Exit(TObject*)
{
    suiDBGrid3->SetVisible(false);
    // The CFOP follows the place of the customer the list stood on.
    if (!ListaSobFornecedor()) TrocaCFOP();
}

// ---- Partner checks before a fiscal document ------------------------------------------------------

void TcadVendaF::ValidaCliente(const QString& kind)
{
    // The answer is left in this flag rather than returned. It starts true, and each refusal below
    // turns it false.
    ClienteValido = true;
    TDataSet* h = tbClientes;
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
    auto refuse = [this](const QString& text) {
        CliNotice(text);
        ClienteValido = false;
    };
    // The list has to stand on the document's own customer here, because the UF read next decides
    // which CFOP prefix would be wrong for that destination.
    ReabreListaClientes(h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    const QString wrongPrefix = H::CfopDeOutroDestino(CampoTexto(qryListaClientes, "UF"), CompanyText("ESTADO"));
    if (kind == QLatin1String("NFE")) {
        if (L::ItensComCfop(*db_, key, wrongPrefix)) return refuse(QStringLiteral("Favor corrigir o CFOP!"));
    } else if (kind == QLatin1String("CTE")) {
        // The transport data is checked before the CFOP of a CTE, and a failure there ends the
        // validation with no further notice from this method.
        if (!ValidaTransporte(kind)) {
            ClienteValido = false;
            return;
        }
        if (L::CteComCfop(*db_, key, wrongPrefix)) return refuse(QStringLiteral("Favor corrigir o CFOP!"));
    } else if (kind == QLatin1String("MDFE")) {
        if (!ValidaTransporte(kind)) ClienteValido = false;
        return; // a manifest checks no customer
    }
    // The register an agreement names, else the document's customer.
    const QVariant agreement = L::Convenio(*db_, key);
    // A null or zero agreement counts as none. From here on the list stands on whichever partner
    // results, and the consumer and field checks read that row.
    const QVariant customer = agreement.isNull() || agreement.toInt() == 0
                                  ? h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value()
                                  : agreement;
    ReabreListaClientes(customer);
    auto leaveWalkIn = [this]() {
        // The header is put into edit through its button, so that the customer asked for next can
        // be stored. A disabled button or a header already in edit skips the click.
        if (btnAlterar->Enabled() && !HeaderEditing()) btnAlterar->Click();
        Label4->SetCaption(QStringLiteral("Cliente*"));
        CliShow(edtCliente, QString());
        LigaEdicaoCliente();
        SemCadastro = false;
        if (edtCliente->CanFocus()) edtCliente->SetFocus();
    };
    // An empty text means the consumer rule accepts the partner. A refusal shows the text, leaves
    // walk-in mode and skips the field checks.
    if (const QString walkIn = H::RecusaConsumidor(kind, CampoTexto(qryListaClientes, "COD_CLIENTE"),
                                                   CampoTexto(tbTransporte, "COD_REMETENTE"), consumer);
        !walkIn.isEmpty()) {
        refuse(walkIn);
        leaveWalkIn();
        return;
    }
    // The registration opened on the missing field; the check after it closes decides.
    auto registered = [this] {
        return H::CadastroCliente([this](const char* c) { return CampoTexto(qryListaClientes, c); });
    };
    // Fields are taken in turn: a filled one is skipped, a missing one opens the registration with
    // the focus on it. Once corrected the loop moves on, so several gaps can be filled in one
    // validation; one left unfilled stops it.
    for (const H::TCampoCliente field : H::CamposCliente) {
        const QString text = H::FaltaCliente(field, registered());
        if (text.isEmpty()) continue;
        CliNotice(text);
        AbreCadastroCliente(customer, [field](TCadClientesF& f) {
            (field == H::TCampoCliente::Documento  ? f.FocusDocument
             : field == H::TCampoCliente::Cep      ? f.FocusPostalCode
             : field == H::TCampoCliente::Endereco ? f.FocusAddress
                                                   : f.FocusNeighbourhood) = true;
        });
        ReabreListaClientes(h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
        ClienteValido = H::CorrigidoCliente(field, registered());
        if (!ClienteValido) break;
    }
    if (!ClienteValido) CliNotice(QStringLiteral("Favor preencher os dados obrigatórios dos clientes!"));
}
