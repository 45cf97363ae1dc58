/*
 * Runs the quote list: the constructor builds the filter boxes, grid, buttons and status menu and
 * wires their events to the methods below. Every search goes through Pesquisa, which closes and
 * reopens qryOS; the BeforeOpen handler rebuilds the SQL from the boxes and SortField, so the
 * filters are read at that moment. Data changes reach UpdateButtons through dsOS, which keeps the
 * row buttons in step with the list. Actions on a quote take its number from the current row
 * through ChosenQuote, and those that may alter data run Pesquisa again afterwards.
 */
#include "sales/pesqOrcamentoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadOrcamentoU.h"
#include "sales/OrcamentoRules.h"
#include "sales/PgtoSession.h"
#include "sales/relOrcamentoU.h"

namespace O = OrcamentoRules;

// Without a db the form works on the shared connection in dadosF, which must then already exist.
// Event handlers are assigned after the controls they touch have been created, because some can
// run as soon as the data or a check box changes.
TpesqOrcamentoF::TpesqOrcamentoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("pesqOrcamentoF"));
    SetCaption(QStringLiteral("PESQUISA DE PROPOSTAS"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    qryOS = new TQuery(db_);
    dsOS = new TDataSource(qryOS);

    const vcl::TLabels label(this, 18);
    label(QStringLiteral("F2"), 10, 4, 30);
    label(QStringLiteral("F5 - Filtrar OS Nº:"), 10, 20, 130);
    suiNumberEdit1 = new TEdit(this);
    suiNumberEdit1->SetName(QStringLiteral("suiNumberEdit1"));
    suiNumberEdit1->SetMaxLength(10);
    suiNumberEdit1->SetBounds(10, 38, 110, 24);
    label(QStringLiteral("Cliente:"), 130, 20, 100);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(130, 38, 300, 24);
    suiButton4 = new TButton(this);
    suiButton4->SetName(QStringLiteral("suiButton4"));
    suiButton4->SetCaption(QStringLiteral("&Filtrar"));
    suiButton4->SetBounds(440, 34, 90, 30);
    label(QStringLiteral(" Legenda "), 545, 4, 100);
    auto box = [this](const char* name, const QString& caption, bool checked, int left, int top) {
        auto* c = new TCheckBox(this);
        c->SetName(QLatin1String(name));
        c->SetCaption(caption);
        c->SetChecked(checked);
        c->SetBounds(left, top, 230, 20);
        return c;
    };
    // The starting ticks cover quotes still awaiting an answer, expired or not. They are set
    // before OnClick is assigned below, so building the form does not start a search.
    chkAguardando = box("chkAguardando", QStringLiteral("  Aguardando aceitação"), true, 545, 22);
    chkVencidos = box("chkVencidos", QStringLiteral("  Vencidos aguardando aceitação"), true, 545, 44);
    chkAceito = box("chkAceito", QStringLiteral("  Aceito"), false, 780, 22);
    chkNaoAceito = box("chkNaoAceito", QStringLiteral("  Não aceito"), false, 780, 44);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 72, 940, 400);
    suiDBGrid1->SetDataSource(dsOS);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"COD_ORCAMENTO", "Nº . OS", 70},
                   {"NOME_RAZAO", "Cliente", 340},
                   {"DATA_ORCAMENTO", "Data Orçamento", 110},
                   {"VALIDADE_ORCAMENTO", "Validade Orçamento", 120},
                   {"STATUS", "Status", 180},
                   {"TOTAL_LIQUIDO", "Valor Total", 100}};
    for (const auto& c : columns) {
        TColumn* col = suiDBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
        col->SetTitleColor(TColor(13798993));
    }
    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 482, 180, 32});
        b->SetEnabled(false);
        return b;
    };
    suiButton1 = button("suiButton1", QStringLiteral("F3 - Novo"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Visualizar"), 198);
    suiButton3 = button("suiButton3", QStringLiteral("F5 - Alterar"), 386);
    suiButton5 = button("suiButton5", QStringLiteral("F6 - Excluir"), 574);
    suiButton6 = button("suiButton6", QStringLiteral("F7 - Visualizar Impressão"), 762);

    PopupMenu1 = new TPopupMenu(suiDBGrid1);
    Status1 = PopupMenu1->Add(QStringLiteral("Alterar para Status -> &AGUARDANDO ACEITAÇÃO"));
    Status2 = PopupMenu1->Add(QStringLiteral("Alterar para Status -> &ORÇAMENTO ACEITO"));
    Status3 = PopupMenu1->Add(QStringLiteral("Alterar para Status -> O&RÇAMENTO NÃO ACEITO"));

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Clears the flag here as well as in OnExit, so that closing the form with the cursor in a
    // filter box does not leave KeepEnterKey set on the shared dadosF.
    OnClose = [](TObject*, TCloseAction&) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    qryOS->BeforeOpen = [this](TDataSet* d) { qryOSBeforeOpen(d); };
    dsOS->OnDataChange = [this](TDataSource*, TField*) { UpdateButtons(); };
    dsOS->OnStateChange = [this](TDataSource*) { UpdateButtons(); };
    suiButton4->OnClick = [this](TObject*) { Pesquisa(); };
    for (TCheckBox* c : {chkAguardando, chkVencidos, chkAceito, chkNaoAceito})
        c->OnClick = [this](TObject*) { Pesquisa(); };
    for (TEdit* e : {suiNumberEdit1, suiEdit1}) {
        e->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        e->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
    }
    // Lets through digits, backspace (8) and Enter (13); another key becomes a null character and
    // is dropped.
    suiNumberEdit1->OnKeyPress = [](TObject*, QChar& k) {
        if (!k.isDigit() && k != QChar(8) && k != QChar(13)) k = QChar();
    };
    suiNumberEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        suiEdit1->SetFocus();
    };
    suiEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        suiButton4->SetFocus();
    };
    suiDBGrid1->OnTitleClick = [this](TColumn* column) {
        for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) suiDBGrid1->Columns(i)->SetTitleColor(TColor(13798993));
        column->SetTitleColor(TColor(8868643));
        // The sort column is one of the list's own fields.
        if (O::ConsoleSortFields().contains(column->FieldName())) SortField = column->FieldName();
        Pesquisa();
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        // RecNo counts from 1 and RowColor from 0, hence the minus one: the third record asks for
        // index 2. The brush must be set before the default drawing runs.
        if (qryOS->Active() && !qryOS->IsEmpty() && suiDBGrid1->Canvas())
            suiDBGrid1->Canvas()->Brush().SetColor(TColor(RowColor(qryOS->RecNo() - 1)));
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && suiButton2->Enabled()) {
            k = 0;
            suiButton2->Click();
        } else if (k == VK_DELETE && suiButton5->Enabled()) {
            k = 0;
            suiButton5->Click();
        }
    };
    suiDBGrid1->OnDblClick = [this](TObject*) {
        // A double click views the quote, and with Ctrl held it opens the quote for change.
        TButton* b = IsKeyDown(VK_CONTROL) ? suiButton3 : suiButton2;
        if (b->Enabled()) b->Click();
    };
    PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };
    Status1->OnClick = [this](TObject*) { MudaStatus(O::Aguardando); };
    Status2->OnClick = [this](TObject*) { MudaStatus(O::Aceito); };
    Status3->OnClick = [this](TObject*) { MudaStatus(O::NaoAceito); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton5->OnClick = [this](TObject* s) { suiButton5Click(s); };
    suiButton6->OnClick = [this](TObject* s) { suiButton6Click(s); };
    SetClientSize(960, 524);
    DoCreate();
}

TpesqOrcamentoF::~TpesqOrcamentoF()
{
    // The handlers go first: tearing down the data source or the query could still notify them,
    // and UpdateButtons would then read objects on their way out. dsOS is deleted before the qryOS
    // it was built on.
    dsOS->OnDataChange = nullptr;
    dsOS->OnStateChange = nullptr;
    delete PopupMenu1;
    delete dsOS;
    delete qryOS;
}

void TpesqOrcamentoF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    suiNumberEdit1->SetText(QString());
    suiNumberEdit1->SetFocus();
    // UpdateButtons leaves suiButton1 alone, so its right is checked here. Showing the form runs
    // no search; the query is first opened by a filter, a check box or a title click.
    suiButton1->SetEnabled(PgtoSession::UserHas("OS_ABRIR"));
    UpdateButtons();
}

void TpesqOrcamentoF::UpdateButtons()
{
    const bool rows = qryOS->Active() && !qryOS->IsEmpty();
    for (TButton* b : {suiButton2, suiButton3, suiButton5, suiButton6}) b->SetEnabled(rows);
}

int TpesqOrcamentoF::ChosenQuote() const
{
    return qryOS->Active() && !qryOS->IsEmpty() ? qryOS->FieldByName(QStringLiteral("COD_ORCAMENTO"))->AsInteger() : 0;
}

int TpesqOrcamentoF::RowColor(int recIndex) const
{
    const QString status = qryOS->RecordValue(recIndex, qryOS->FieldByName(QStringLiteral("STATUS"))).toString();
    const QVariant validity = qryOS->RecordValue(recIndex, qryOS->FieldByName(QStringLiteral("VALIDADE_ORCAMENTO")));
    rtl::TDateTime v = 0;
    // The validity may arrive as a number or as a date-time value, and both become a TDateTime. A
    // null one stays 0.
    if (!validity.isNull())
        v = validity.typeId() == QMetaType::Double ? validity.toDouble()
                                                   : rtl::QDateTimeToDateTime(validity.toDateTime());
    return O::ConsoleRowColor(status, v, rtl::Date());
}

void TpesqOrcamentoF::qryOSBeforeOpen(TDataSet*)
{
    const O::TStateBoxes boxes{chkAguardando->Checked(), chkVencidos->Checked(), chkAceito->Checked(),
                               chkNaoAceito->Checked()};
    // At most nine digits are read, so the largest value, 999999999, fits an int; an empty box
    // gives 0.
    const auto sql = O::ConsoleSql(suiNumberEdit1->Text().trimmed().left(9).toInt(), suiEdit1->Text(), boxes,
                                   rtl::Date(), SortField);
    // The old text is cleared before the new lines go in, and the parameters come last because
    // they are looked up by the names in the new SQL.
    qryOS->SQL.Clear();
    for (const QString& line : sql.Lines) qryOS->SQL.Add(line);
    for (auto it = sql.Params.begin(); it != sql.Params.end(); ++it) qryOS->ParamByName(it.key()).SetValue(it.value());
}

void TpesqOrcamentoF::Pesquisa()
{
    qryOS->Close();
    qryOS->Open();
    UpdateButtons();
}

// With key preview on, the form sees the function keys whichever control has the focus. A matched
// key is zeroed even when its button is disabled, so it does not travel on to that control.
void TpesqOrcamentoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    TButton* target = nullptr;
    switch (Key) {
    case VK_F2:
        Key = 0;
        if (suiNumberEdit1->Enabled()) suiNumberEdit1->SetFocus();
        return;
    case VK_F3: target = suiButton1; break;
    case VK_F4:
        // Alt+F4 must pass untouched, as Windows uses it to close the window.
        if (IsKeyDown(VK_MENU)) return;
        target = suiButton2;
        break;
    case VK_F5: target = suiButton3; break;
    case VK_F6: target = suiButton5; break;
    case VK_F7: target = suiButton6; break;
    default: return;
    }
    Key = 0;
    if (target->Enabled()) target->Click();
}

void TpesqOrcamentoF::PopupMenu1Popup(TObject*)
{
    // All three are enabled again first, because the last popup may have disabled one for another
    // row. Then the entry for the quote's present status is disabled; a status outside the three
    // leaves them all enabled. With no row they also stay enabled, but MudaStatus then returns at
    // once.
    for (TMenuItem* m : {Status1, Status2, Status3}) m->SetEnabled(true);
    if (!qryOS->Active() || qryOS->IsEmpty()) return;
    const QString status = qryOS->FieldByName(QStringLiteral("STATUS"))->AsString();
    if (status == O::Aguardando) Status1->SetEnabled(false);
    else if (status == O::Aceito) Status2->SetEnabled(false);
    else if (status == O::NaoAceito) Status3->SetEnabled(false);
}

// Writes through a query of its own, so the SQL of qryOS is not disturbed. The list is then read
// again and the quote may drop out of it, for example one just marked as accepted while chkAceito
// is not ticked.
void TpesqOrcamentoF::MudaStatus(const QString& status)
{
    const int quote = ChosenQuote();
    if (quote <= 0) return;
    // One row, written at once.
    TQuery tbOS(db_);
    tbOS.SQL.Add(QStringLiteral("UPDATE ORCAMENTO SET STATUS = :pStatus WHERE COD_ORCAMENTO = :pOrc"));
    tbOS.ParamByName(QStringLiteral("pStatus")).SetAsString(status);
    tbOS.ParamByName(QStringLiteral("pOrc")).SetAsInteger(quote);
    tbOS.ExecSQL();
    Pesquisa();
}

void TpesqOrcamentoF::suiButton1Click(TObject*)
{
    {
        TCadOrcamentoF quote(nullptr, db_);
        quote.ShowModal();
    }
    Pesquisa();
}

// Hands over the number and customer name of the current row before the modal screen opens. Unlike
// the other actions it does not search again, so the list keeps its place.
void TpesqOrcamentoF::suiButton2Click(TObject*)
{
    ViewMode = true;
    {
        TCadOrcamentoF quote(nullptr, db_);
        quote.ViewMode = true;
        quote.ChosenQuote = ChosenQuote();
        quote.ChosenCustomerName = qryOS->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        quote.ShowModal();
    }
    ViewMode = false;
}

void TpesqOrcamentoF::suiButton3Click(TObject*)
{
    ChangeMode = true;
    {
        TCadOrcamentoF quote(nullptr, db_);
        quote.ChangeMode = true;
        quote.ChosenQuote = ChosenQuote();
        quote.ShowModal();
    }
    ChangeMode = false;
    Pesquisa();
}

// A user without EXCLUIR_RECEBER must first agree to use the master password and enter one that
// LocateSupervisorPassword accepts; declining, cancelling or a wrong password returns without
// reading the list again. The final question is put to everyone who gets that far, and answering
// no still refreshes the list.
void TpesqOrcamentoF::suiButton5Click(TObject*)
{
    // Taken before the dialogs open, so the number stays the one chosen at the click.
    const int quote = ChosenQuote();
    if (!PgtoSession::UserHas("EXCLUIR_RECEBER")) {
        if (MessageDlg(QStringLiteral("Você não tem privilégios para excluir, deseja excluir com a senha master?"),
                       mtConfirmation, {mbYes, mbNo}, QStringLiteral("Atenção"),
                       {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
            return;
        QString password;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Senha master"), password, QLatin1Char('*'))) return;
        // Verified against the supervisors' hashes.
        if (!dadosF || !dadosF->LocateSupervisorPassword(password)) {
            MessageDlg(QStringLiteral("SENHA INVÁLIDA"), mtWarning, {mbOK}, QStringLiteral("Atenção"));
            return;
        }
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir esta O.S.?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes)
        TCadOrcamentoF::DeleteQuote(*db_, quote);
    Pesquisa();
}

void TpesqOrcamentoF::suiButton6Click(TObject*)
{
    TrelOrcamentoF report(db_);
    report.LoadFrom(*qryOS);
    report.Preview();
}
