/*
 * Runs the screen that collects sale documents for a merge and starts the merge itself. The
 * selection is kept in the database rather than in memory: taking or freeing a row marks its
 * document through Marca with CodigoUnificacao, and both lists are then read again to show the new
 * state. FormShow has to run first, because it fetches the merge code that the marks, the lower
 * list, the totals and Unifica all use. ClienteFiltro narrows the upper list, while ClienteNota
 * names the customer of the merged document; choosing the first also sets the second, but not the
 * other way round. A successful merge stores the new key in NotaUnificada, passes it to the sale
 * screen if there is one and closes the form with mrOk.
 */
#include "sales/cadUnificarNotasU.h"

#include "core/DadosU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/cadUnificarNotasRules.h"

TcadUnificarNotasF* cadUnificarNotasF = nullptr;

namespace {

namespace U = UnificarNotas;

QString UniMoney(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

TLabel* UniLabel(QWidget* owner, const QString& caption, int left, int top, int width, bool bold = false)
{
    auto* l = new TLabel(owner);
    l->SetCaption(caption);
    l->SetBounds(left, top, width, 20);
    if (bold) l->Font().SetStyle(fsBold);
    return l;
}

TEdit* UniEdit(QWidget* owner, const char* name, int left, int top, int width)
{
    auto* e = new TEdit(owner);
    e->SetName(QLatin1String(name));
    e->SetCharCase(ecUpperCase);
    e->SetBounds(left, top, width, 26);
    return e;
}

// Gives both grids the same columns, so both list statements must deliver these four field names.
// The multi-select option is added to the options already set, and Tomadas relies on it to take
// several rows at once.
void UniColumns(TDBGrid* grid, const QString& tradeTitle)
{
    grid->AddColumn(QStringLiteral("DT_VENDA"), QStringLiteral("Data"), 160);
    grid->AddColumn(QStringLiteral("NF"), QStringLiteral("Documento"), 110);
    grid->AddColumn(QStringLiteral("TOTAL_LIQUIDO"), QStringLiteral("Total Líquido"), 120);
    grid->AddColumn(QStringLiteral("FANTASIA"), tradeTitle, 400);
    grid->SetOptions(grid->Options() | dgMultiSelect);
    grid->SetReadOnly(true);
}

} // namespace

// Builds the controls, then wires the handlers. Without a db argument the data module's database
// is used; one of the two must exist, because FormShow dereferences db_ unchecked. No query is
// opened here, since the merge code is not known before FormShow.
TcadUnificarNotasF::TcadUnificarNotasF(QWidget* owner, TcadVendaF* sale, TDatabase* db)
    : TForm(owner), sale_(SaleScreen::Of(sale)), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadUnificarNotasF"));
    SetCaption(QStringLiteral("Unificar Notas"));
    SetClientSize(860, 640);
    SetPosition(poScreenCenter);

    Label1 = UniLabel(this, QStringLiteral("Pesquisar Cliente:"), 12, 14, 120);
    edtCliente = UniEdit(this, "edtCliente", 132, 10, 250);
    Label2 = UniLabel(this, QStringLiteral("Período:"), 394, 14, 56);
    edtData1 = new TMaskEdit(this);
    edtData2 = new TMaskEdit(this);
    for (TMaskEdit* e : {edtData1, edtData2}) e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    edtData1->SetName(QStringLiteral("edtData1"));
    edtData2->SetName(QStringLiteral("edtData2"));
    edtData1->SetBounds(450, 10, 92, 26);
    Label3 = UniLabel(this, QStringLiteral("à"), 546, 14, 12);
    edtData2->SetBounds(560, 10, 92, 26);
    Label4 = UniLabel(this, QStringLiteral("NF / Cupom:"), 12, 46, 120);
    edtNF = UniEdit(this, "edtNF", 132, 42, 120);
    btnListar = new TButton(this);
    btnListar->SetName(QStringLiteral("btnListar"));
    btnListar->SetCaption(QStringLiteral("Listar"));
    btnListar->SetBounds(664, 8, 90, 30);
    btnTeste = new TButton(this);
    btnTeste->SetName(QStringLiteral("btnTeste"));
    btnTeste->SetCaption(QStringLiteral("Teste"));
    btnTeste->SetBounds(758, 8, 90, 30);

    // The two queries and their data sources are not given the form as owner, so the destructor
    // has to delete them.
    qryLista = new TQuery(db_);
    qryLista->Name = QStringLiteral("qryLista");
    dsLista = new TDataSource(qryLista);
    qrySelecionados = new TQuery(db_);
    qrySelecionados->Name = QStringLiteral("qrySelecionados");
    dsSelecionados = new TDataSource(qrySelecionados);
    for (TQuery* q : {qryLista, qrySelecionados})
        q->AfterOpen = [](TDataSet* d) {
            if (TField* f = d->FindField(QStringLiteral("TOTAL_LIQUIDO")))
                f->DisplayFormat = QStringLiteral("###,###,##0.00");
        };

    Label5 = UniLabel(this, QStringLiteral("Notas não geradas (pressione enter sobre as notas parar incluir)"), 12, 78,
                      600, true);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(12, 100, 836, 220);
    suiDBGrid1->SetDataSource(dsLista);
    UniColumns(suiDBGrid1, QStringLiteral("Fantasisa"));
    PopupMenu1 = new TPopupMenu(this);
    NaoUnificar1 = PopupMenu1->Add(QStringLiteral("Não Unificar"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);

    Label6 = UniLabel(this, QStringLiteral("Notas Selecionadas (pressione enter sobreas notas para remover)"), 12, 330,
                      600, true);
    suiDBGrid2 = new TDBGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(12, 352, 836, 200);
    suiDBGrid2->SetDataSource(dsSelecionados);
    UniColumns(suiDBGrid2, QStringLiteral("Fantasia"));

    Label7 = UniLabel(this, QStringLiteral("Qtde:"), 12, 570, 40);
    lblQtde = UniLabel(this, QStringLiteral("0"), 54, 570, 60, true);
    Label8 = UniLabel(this, QStringLiteral("Total:"), 120, 570, 40);
    lblTotal = UniLabel(this, QStringLiteral("0"), 162, 570, 110, true);
    Label9 = UniLabel(this, QStringLiteral("Nota Fiscal em nome de:"), 284, 570, 160);
    edtClienteNota = UniEdit(this, "edtClienteNota", 444, 566, 270);
    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("Unificar"));
    FlatButton2->SetBounds(724, 560, 124, 38);

    OnShow = [this](TObject* s) { FormShow(s); };
    btnListar->OnClick = [this](TObject* s) { btnListarClick(s); };
    btnTeste->OnClick = [this](TObject* s) { btnTesteClick(s); };
    NaoUnificar1->OnClick = [this](TObject* s) { NaoUnificar1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    edtCliente->OnChange = [this](TObject* s) { edtClienteChange(s); };
    edtClienteNota->OnChange = [this](TObject* s) { edtClienteNotaChange(s); };
    edtCliente->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtClienteKeyDown(s, k, sh); };
    // Enter takes the row or rows, just like a double click. Setting the key to 0 marks it as
    // handled, so it does nothing further in the grid.
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            Adiciona();
        }
    };
    suiDBGrid1->OnDblClick = [this](TObject*) { Adiciona(); };
    suiDBGrid2->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            Remove();
        }
    };
    suiDBGrid2->OnDblClick = [this](TObject*) { Remove(); };
    // The clicked column's field is remembered in OrdemLista, so later reloads keep the same order
    // until another title is clicked.
    suiDBGrid1->OnTitleClick = [this](TColumn* c) {
        if (!c) return;
        OrdemLista = c->FieldName();
        AbreLista();
    };
    suiDBGrid2->OnTitleClick = [this](TColumn* c) {
        if (!c) return;
        OrdemSelecionados = c->FieldName();
        AbreSelecionados();
    };
    // A click selects the whole text; the hint shows it whole.
    for (TEdit* e : {edtCliente, edtClienteNota}) {
        e->OnClick = [e](TObject*) { e->SelectAll(); };
        e->OnMouseMove = [e](TObject*, TShiftState, int, int) { e->SetHint(e->Text()); };
    }
    DoCreate();
}

// The order matters: the grids are destroyed only later, by the base class, so they must let go of
// the data sources first. The sources refer to the queries and therefore go before them.
TcadUnificarNotasF::~TcadUnificarNotasF()
{
    suiDBGrid1->SetDataSource(nullptr);
    suiDBGrid2->SetDataSource(nullptr);
    delete dsLista;
    delete dsSelecionados;
    delete qryLista;
    delete qrySelecionados;
}

void TcadUnificarNotasF::Notice(const QString& text)
{
    MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
}

// Swaps the change handler out while the text is set. With it in place, filling an edit from code
// would open the modal customer lookup again and reset the customer code just chosen.
void TcadUnificarNotasF::SetTexto(TEdit* edit, const QString& text)
{
    const TNotifyEvent change = edit->OnChange;
    edit->OnChange = nullptr;
    edit->SetText(text);
    edit->OnChange = change;
}

// Shows the lookup modally, started with the typed text. A negative code means nothing was chosen,
// while 0 counts as a customer. Both output arguments are overwritten even when the result is
// false, so callers use them only after true.
bool TcadUnificarNotasF::Busca(const QString& text, int& code, QString& tradeName)
{
    TcadBuscaClienteF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(text);
    lookup.ShowModal();
    code = lookup.CustomerCode;
    tradeName = lookup.TradeName;
    return code >= 0;
}

// Starts from no customer, then takes over the merge code and, for a resumed selection, its
// customer for both the filter and the merged document. Only in that case are the lists opened at
// once; otherwise they stay closed until the user asks for them.
void TcadUnificarNotasF::FormShow(TObject*)
{
    ClienteFiltro = ClienteNota = -1;
    const U::TAbertura a = U::Abertura(*db_);
    CodigoUnificacao = a.Codigo;
    if (a.Cliente >= 0) {
        ClienteFiltro = ClienteNota = a.Cliente;
        const QString trade =
            db_->QueryValue(QStringLiteral("select clientes.fantasia from clientes where clientes.cod_cliente=?"),
                            {a.Cliente})
                .toString();
        SetTexto(edtCliente, trade);
        SetTexto(edtClienteNota, trade);
    }
    if (ClienteFiltro >= 0) btnListarClick(nullptr);
}

void TcadUnificarNotasF::AbreLista()
{
    U::TFiltro f;
    f.Cliente = ClienteFiltro;
    f.NfCupom = edtNF->Text();
    f.Data1 = edtData1->Text();
    f.Data2 = edtData2->Text();
    f.Ordem = OrdemLista;
    QVariantMap params;
    qryLista->Close();
    // SqlLista builds the text and fills params in the same call, so the binding loop must come
    // after it. Binding whatever the map holds keeps this method independent of which filters are
    // in use.
    qryLista->SQL.SetText(U::SqlLista(f, params));
    for (auto it = params.cbegin(); it != params.cend(); ++it) qryLista->ParamByName(it.key()).SetValue(it.value());
    qryLista->Open();
}

void TcadUnificarNotasF::AbreSelecionados()
{
    qrySelecionados->Close();
    qrySelecionados->SQL.SetText(U::SqlSelecionados(OrdemSelecionados));
    qrySelecionados->ParamByName(QStringLiteral("pCodigo")).SetAsInteger(CodigoUnificacao);
    qrySelecionados->Open();
    // The count and sum come from a separate query with its own rule, not from the rows of the
    // grid. Every change to the marks must therefore pass through here to refresh the labels.
    const U::TTotais t = U::Totais(*db_, CodigoUnificacao);
    lblQtde->SetCaption(QString::number(t.Quantidade));
    lblTotal->SetCaption(t.Quantidade == 0 ? QStringLiteral("0") : UniMoney(t.Total));
}

void TcadUnificarNotasF::btnListarClick(TObject*)
{
    AbreLista();
    AbreSelecionados();
    if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
}

// Returns the NOTA_FISCAL keys of the marked rows, or of the current row when none is marked. A
// closed or empty query gives an empty list, which callers treat as nothing to do.
QList<int> TcadUnificarNotasF::Tomadas(TDBGrid* grid, TQuery* q) const
{
    QList<int> notas;
    if (!q->Active() || q->IsEmpty()) return notas;
    const std::vector<int> rows = grid->SelectedRows();
    if (rows.empty()) {
        notas << q->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
        return notas;
    }
    // Grid rows count from 0 and RecNo from 1, so marked rows 0 and 2 are read at records 1 and 3.
    // The cursor is then put back, because Adiciona reads the customer from the current row
    // afterwards.
    const int at = q->RecNo();
    for (int r : rows) {
        q->SetRecNo(r + 1);
        notas << q->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    }
    q->SetRecNo(at);
    return notas;
}

void TcadUnificarNotasF::Adiciona()
{
    const bool multi = !suiDBGrid1->SelectedRows().empty();
    const QList<int> notas = Tomadas(suiDBGrid1, qryLista);
    if (notas.isEmpty()) return;
    // The neighbour the cursor goes to after a single row.
    QVariant vizinho;
    // With five rows, taking row 3 remembers row 4, and taking row 5 also remembers row 4. With a
    // single row the cursor does not move, so vizinho stays invalid and nothing is located later.
    if (!multi) {
        const int at = qryLista->RecNo();
        if (at < qryLista->RecordCount()) qryLista->SetRecNo(at + 1);
        else if (at > 1) qryLista->SetRecNo(at - 1);
        if (qryLista->RecNo() != at) vizinho = qryLista->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
        qryLista->SetRecNo(at);
    }
    // Customer and trade name must be read before AbreLista closes the query. With several marked
    // rows they come from the row under the cursor.
    const int cliente = qryLista->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    const QString trade = qryLista->FieldByName(QStringLiteral("FANTASIA"))->AsString();
    U::Marca(*db_, notas, CodigoUnificacao);
    // With no customer entered yet, the first document taken decides it, and the reload below
    // already filters by that customer.
    if (edtCliente->Text().isEmpty()) {
        ClienteFiltro = ClienteNota = cliente;
        SetTexto(edtCliente, trade);
        SetTexto(edtClienteNota, trade);
    }
    // The marks are row numbers, not document keys. They are cleared before the reload, which puts
    // other documents in those rows.
    for (int r : suiDBGrid1->SelectedRows()) suiDBGrid1->SelectRow(r, false);
    AbreLista();
    AbreSelecionados();
    // Found by key, since row numbers shift once the taken document has left the list.
    if (vizinho.isValid()) qryLista->Locate(QStringLiteral("NOTA_FISCAL"), vizinho);
}

void TcadUnificarNotasF::Remove()
{
    const QList<int> notas = Tomadas(suiDBGrid2, qrySelecionados);
    if (notas.isEmpty()) return;
    // An invalid QVariant stands for null here, which frees the documents instead of giving them a
    // code.
    U::Marca(*db_, notas, QVariant());
    for (int r : suiDBGrid2->SelectedRows()) suiDBGrid2->SelectRow(r, false);
    AbreLista();
    AbreSelecionados();
}

void TcadUnificarNotasF::NaoUnificar1Click(TObject*)
{
    // Any answer other than yes, including closing the dialog, leaves the documents as they are.
    if (MessageDlg(QStringLiteral("Tem certeza que estas vendas não serão mais unificadas?"), mtConfirmation,
                   {mbYes, mbNo}, QStringLiteral("Informação"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    const QList<int> notas = Tomadas(suiDBGrid1, qryLista);
    if (!notas.isEmpty()) U::Marca(*db_, notas, -1);
    for (int r : suiDBGrid1->SelectedRows()) suiDBGrid1->SelectRow(r, false);
    btnListarClick(nullptr);
}

// Marks just the row under the cursor, ignoring a multi-selection. Neither list is read again
// here, so the display changes at the next reload.
void TcadUnificarNotasF::btnTesteClick(TObject*)
{
    if (!qryLista->Active() || qryLista->IsEmpty()) return;
    U::Marca(*db_, {qryLista->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger()}, CodigoUnificacao);
}

// Drops the filter before the lookup, so it holds a code again only if a customer was chosen. A
// choice also replaces the customer of the merged document. The list itself is not reloaded; that
// waits for the next AbreLista.
void TcadUnificarNotasF::edtClienteChange(TObject*)
{
    ClienteFiltro = -1;
    int code = -1;
    QString trade;
    if (Busca(edtCliente->Text(), code, trade)) {
        ClienteFiltro = ClienteNota = code;
        SetTexto(edtCliente, trade);
        SetTexto(edtClienteNota, trade);
    }
    if (dadosF) dadosF->KeepEnterKey = false;
    SelectNext(edtCliente, true, true);
}

// Affects only the merged document's customer; ClienteFiltro and the upper list stay as they are.
void TcadUnificarNotasF::edtClienteNotaChange(TObject*)
{
    ClienteNota = -1;
    int code = -1;
    QString trade;
    if (Busca(edtClienteNota->Text(), code, trade)) {
        ClienteNota = code;
        SetTexto(edtClienteNota, trade);
    }
    if (dadosF) dadosF->KeepEnterKey = false;
    SelectNext(edtClienteNota, true, true);
}

// Delete clears both customers in one stroke. The key is consumed so that the edit does not also
// remove a character, which would fire the change handler and open the lookup.
void TcadUnificarNotasF::edtClienteKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    Key = 0;
    ClienteFiltro = ClienteNota = -1;
    SetTexto(edtCliente, QString());
    SetTexto(edtClienteNota, QString());
    SelectNext(edtCliente, true, true);
}

void TcadUnificarNotasF::FlatButton2Click(TObject*)
{
    if (edtClienteNota->Text().trimmed().isEmpty()) {
        Notice(QStringLiteral("Favor selecionar o nome do cliente!"));
        if (edtClienteNota->CanFocus()) edtClienteNota->SetFocus();
        return;
    }
    U::TUnificacao u;
    u.Codigo = CodigoUnificacao;
    u.Cliente = ClienteNota;
    // Without a data module the merge is recorded with user 0 and an empty login.
    u.UsuarioCodigo = dadosF ? dadosF->UserCode : 0;
    u.UsuarioLogin = dadosF ? dadosF->UserLogin : QString();
    try {
        NotaUnificada = U::Unifica(*db_, u);
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        // The empty-selection message is shown as it stands; any other error gets the prefix
        // saying nothing was written, which holds because Unifica works in one transaction. The
        // form stays open after either, so the user can change the selection and try again.
        Notice(message == U::kNadaSelecionado
                   ? message
                   : QStringLiteral("Não foi possível unificar as notas; nada foi gravado.\r") + message);
        return;
    }
    if (sale_) sale_->ShowMerged(NotaUnificada);
    SetModalResult(mrOk);
    Close();
}
