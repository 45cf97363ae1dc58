/*
 * Runs the stock count screen: find a product, type its counted quantity in the grid, then apply
 * or reset all counts. The first paint calls OpenCount, which loads groups, subgroups and
 * products. A name typed in FlatEdit3 fills a pop-up list whose current row supplies the barcode
 * in FlatEdit2, and the hidden suiButton6 moves the grid to that product. Posting a row goes
 * through qryProdutosBeforePost and then refreshes the totals. The flags scrollingList_ and
 * ruleSuspended_ keep handlers from reacting to changes made by the code itself. The whole-table
 * buttons update PRODUTOS by SQL and reopen the grid.
 */
#include "catalog/cadBalancoEstoqueU.h"

#include "catalog/AtualizaPrecoU.h"
#include "catalog/CadGrupospU.h"
#include "catalog/cadBalancoEstoqueRules.h"
#include "catalog/cadSubGrupoU.h"
#include "core/DadosU.h"
#include "core/SplashU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QFile>

using namespace cadBalancoEstoqueRules;

namespace {

// Shared by the constructor and BuildGrid. The constructor adds a field for each of these columns,
// so a column changed here must be changed in that list as well.
const char* const kBalancoColumns =
    "SELECT COD_PRODUTO, COD_BARRAS, CODIGO, NOME_PRODUTO, QT_ESTOQUE, DIFERENCA, QTDE_CONFERIDA, CONFERIDO,"
    " CODIGO_GRUPO, SUBGRUPO_CODIGO FROM PRODUTOS";

// Raised while the barcode field has the focus, where Enter starts the search, and lowered when
// the field or the form is left. Without the data module it does nothing.
void BalancoKeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

void BalancoWriteTrace(const QString& text)
{
    // Each call replaces the previous text. A file that cannot be opened is passed over in
    // silence, so a missing trace never stops the stock operation.
    QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    f.write(text.toUtf8());
    f.write("\n");
}

} // namespace

// Without an explicit database the form uses the one of dadosF, which must then already exist.
TcadBalancoEstoqueF::TcadBalancoEstoqueF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBalancoEstoqueF"));
    SetCaption(QStringLiteral("Balanço de Estoque"));
    SetClientSize(1180, 700);
    SetWindowState(wsMaximized);

    qryGrupos = new TQuery(db_);
    qryGrupos->SQL.Add(QStringLiteral("SELECT CODIGO_GRUPO, GRUPO FROM GRUPO ORDER BY GRUPO"));
    qrySubGrupos = new TQuery(db_);
    qrySubGrupos->SQL.Add(
        QStringLiteral("SELECT SUBGRUPO_CODIGO, SUBGRUPO_DESCRICAO FROM CAD_SUBGRUPO ORDER BY SUBGRUPO_DESCRICAO"));

    qryProdutos = new TQuery(db_);
    qryProdutos->Name = QStringLiteral("qryProdutos");
    // The grid edits this query directly, so its rows have to be updatable.
    qryProdutos->RequestLive = true;
    qryProdutos->UpdateMode = upWhereAll; // a row changed elsewhere since it was read is refused
    qryProdutos->SQL.Add(QString::fromLatin1(kBalancoColumns));
    qryProdutos->SQL.Add(QStringLiteral("ORDER BY COD_BARRAS"));
    // The fields are created while the query is still closed, so that the lookup fields and number
    // formats below have something to attach to and hold through each reopening.
    for (const char* f : {"COD_PRODUTO", "COD_BARRAS", "CODIGO", "NOME_PRODUTO", "QT_ESTOQUE", "DIFERENCA",
                          "QTDE_CONFERIDA", "CONFERIDO", "CODIGO_GRUPO", "SUBGRUPO_CODIGO"})
        qryProdutos->AddField(QString::fromLatin1(f));
    // The group name is not selected from PRODUTOS: it is looked up in qryGrupos through
    // CODIGO_GRUPO. The same goes for SUBGRUPO and qrySubGrupos, which is why OpenCount opens both
    // queries before the products.
    qryProdutos->AddLookupField(QStringLiteral("GRUPO"), qryGrupos, QStringLiteral("CODIGO_GRUPO"),
                                QStringLiteral("CODIGO_GRUPO"), QStringLiteral("GRUPO"), ftString, 150);
    qryProdutos->AddLookupField(QStringLiteral("SUBGRUPO"), qrySubGrupos, QStringLiteral("SUBGRUPO_CODIGO"),
                                QStringLiteral("SUBGRUPO_CODIGO"), QStringLiteral("SUBGRUPO_DESCRICAO"), ftString, 60);
    for (const char* f : {"QT_ESTOQUE", "DIFERENCA", "QTDE_CONFERIDA"}) {
        qryProdutos->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("###,###,##0.00");
        qryProdutos->FieldByName(QString::fromLatin1(f))->EditFormat = QStringLiteral("########0.00");
    }
    // The data sources and queries get no owner here; the destructor deletes them.
    dsProdutos = new TDataSource();
    dsProdutos->SetDataSet(qryProdutos);

    qryListaProdutos = new TQuery(db_);
    dsListaProdutos = new TDataSource();
    dsListaProdutos->SetDataSet(qryListaProdutos);

    const vcl::TLabels label(this, 18);
    auto edit = [this](const QString& name, int x, int y, int w) {
        return vcl::Make<TFlatEdit>(this, name, {x, y, w, 26});
    };
    auto button = [this](const QString& name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TButton>(this, name, caption, {x, y, w, 30});
    };
    label(QStringLiteral("Nome do produto"), 10, 8, 300);
    FlatEdit3 = edit(QStringLiteral("FlatEdit3"), 10, 28, 420);
    FlatEdit3->SetCharCase(ecUpperCase);
    label(QStringLiteral("Código de Barras"), 440, 8, 200);
    FlatEdit2 = edit(QStringLiteral("FlatEdit2"), 440, 28, 200);
    FlatEdit2->SetCharCase(ecUpperCase);
    suiButton13 = button(QStringLiteral("suiButton13"), QStringLiteral("&Novo"), 650, 26, 80);
    label(QStringLiteral("Grupo"), 740, 8, 200);
    FlatComboBox1 = new TComboBox(this);
    FlatComboBox1->SetName(QStringLiteral("FlatComboBox1"));
    FlatComboBox1->SetStyle(csDropDownList);
    FlatComboBox1->SetBounds(740, 28, 240, 26);
    suiButton12 = button(QStringLiteral("suiButton12"), QStringLiteral("Grupos"), 990, 26, 80);
    FlatButton20 = button(QStringLiteral("FlatButton20"), QStringLiteral("Sub Gupos"), 1080, 26, 90);
    // Never shown: it is the common target for the keys of the barcode field, which call its Click
    // to run the search.
    suiButton6 = button(QStringLiteral("suiButton6"), QStringLiteral("Pesquisar"), 0, 0, 10);
    suiButton6->SetVisible(false);

    suiDBGrid2 = new TDBGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(10, 62, 1160, 560);
    suiDBGrid2->SetDataSource(dsProdutos);
    struct Col {
        const char* field;
        const char* title;
        int width;
        bool editable;
    };
    // Only the counted quantity can be typed. CONFERIDO and DIFERENCA follow from it when the row
    // is posted, and the stock changes only through the whole-table buttons.
    for (const Col& c : {Col{"COD_BARRAS", "Cód.Barras", 130, false}, Col{"CODIGO", "Código", 70, false},
                         Col{"NOME_PRODUTO", "Produto", 330, false}, Col{"QT_ESTOQUE", "Qtde Anterior", 100, false},
                         Col{"DIFERENCA", "Diferença", 90, false}, Col{"QTDE_CONFERIDA", "Qtde Atual", 90, true},
                         Col{"CONFERIDO", "Conferido", 80, false}, Col{"GRUPO", "Grupo", 130, false},
                         Col{"SUBGRUPO", "SubGrupo", 120, false}})
        suiDBGrid2->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
            ->SetReadOnly(!c.editable);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 56, 420, 260);
    suiDBGrid1->SetDataSource(dsListaProdutos);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 390);
    suiDBGrid1->SetReadOnly(true);
    // The list is for picking a product, so whole rows are selected and no cell can be opened for
    // editing.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->SetVisible(false);

    label(QStringLiteral("Qtde Total:"), 10, 634, 90);
    edQtdeTotal = edit(QStringLiteral("edQtdeTotal"), 100, 630, 90);
    label(QStringLiteral("Qtde Conferidos:"), 200, 634, 110);
    edQtdeConferidos = edit(QStringLiteral("edQtdeConferidos"), 310, 630, 90);
    label(QStringLiteral("%"), 410, 634, 20);
    edPercentual = edit(QStringLiteral("edPercentual"), 430, 630, 90);
    edPercentual->SetMirav_Tipo(Tmiravtipo::Moeda);
    edPercentual->SetMirav_Value(0);
    for (TFlatEdit* e : {edQtdeTotal, edQtdeConferidos, edPercentual}) e->SetReadOnly(true);
    FlatButton2 = button(QStringLiteral("FlatButton2"), QStringLiteral("Recomeçar"), 780, 628, 120);
    FlatButton3 = button(QStringLiteral("FlatButton3"), QStringLiteral("Zerar"), 910, 628, 120);
    FlatButton1 = button(QStringLiteral("FlatButton1"), QStringLiteral("Corrigir Estoque"), 1040, 628, 130);

    Timer1 = new TTimer(this);
    // Fires about a millisecond after being enabled, once the key event that started it is over.
    // It stays off until a space toggles a row.
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);

    // The product form in its return mode is not built yet.
    suiButton13->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnClose = [this](TObject* s, TCloseAction&) { FormClose(s); };
    FlatEdit3->OnChange = [this](TObject* s) { FlatEdit3Change(s); };
    FlatEdit3->OnEnter = [this](TObject* s) { FlatEdit3Enter(s); };
    FlatEdit3->OnExit = [this](TObject* s) { FlatEdit3Exit(s); };
    FlatEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit3KeyDown(s, k, sh); };
    FlatEdit2->OnChange = [this](TObject* s) { FlatEdit2Change(s); };
    FlatEdit2->OnEnter = [this](TObject* s) { FlatEdit2Enter(s); };
    FlatEdit2->OnExit = [this](TObject* s) { FlatEdit2Exit(s); };
    FlatEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit2KeyDown(s, k, sh); };
    suiButton13->OnClick = [this](TObject* s) { suiButton13Click(s); };
    FlatComboBox1->OnChange = [this](TObject* s) { FlatComboBox1Change(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiDBGrid1->OnExit = [this](TObject* s) { suiDBGrid1Exit(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid2KeyDown(s, k, sh); };
    suiDBGrid2->OnDrawColumnCell = [this](TObject* s, const TRect& r, int col, TColumn* c, TGridDrawState st) {
        suiDBGrid2DrawColumnCell(s, r, col, c, st);
    };
    suiButton12->OnClick = [this](TObject* s) { suiButton12Click(s); };
    FlatButton20->OnClick = [this](TObject* s) { FlatButton20Click(s); };
    suiButton6->OnClick = [this](TObject* s) { suiButton6Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    qryProdutos->BeforePost = [this](TDataSet* d) { qryProdutosBeforePost(d); };
    qryProdutos->AfterPost = [this](TDataSet* d) { qryProdutosAfterPost(d); };
    qryListaProdutos->AfterScroll = [this](TDataSet* d) { qryListaProdutosAfterScroll(d); };
    DoCreate();
}

TcadBalancoEstoqueF::~TcadBalancoEstoqueF()
{
    // A half-typed count is discarded here, so tearing down the form neither posts it nor runs the
    // post handlers.
    if (qryProdutos->Active() && qryProdutos->State() != dsBrowse) qryProdutos->Cancel();
    // The grids let go of their data sources before those are deleted, and qryProdutos goes before
    // the two queries its lookup fields read.
    suiDBGrid1->SetDataSource(nullptr);
    suiDBGrid2->SetDataSource(nullptr);
    delete dsListaProdutos;
    delete dsProdutos;
    delete qryListaProdutos;
    delete qryProdutos;
    delete qrySubGrupos;
    delete qryGrupos;
}

// Without the data module the stock log gets user 0.
int TcadBalancoEstoqueF::UserCode() const { return dadosF ? dadosF->UserCode : 0; }

void TcadBalancoEstoqueF::FormShow(TObject*)
{
    // Only the splash text and the focus are set here; loading waits for the first paint, so the
    // window is already visible while the products are read.
    if (SplashF) {
        SplashF->Label2->SetCaption(QStringLiteral("Conferindo Estoque. Aguarde..."));
        SplashF->Show();
    }
    FlatEdit2->SetFocus();
}

void TcadBalancoEstoqueF::FormPaint(TObject*)
{
    if (painted_) return;
    // Set before loading, because OpenCount processes pending events and a second paint arriving
    // there would start the load again.
    painted_ = true;
    OpenCount();
}

void TcadBalancoEstoqueF::OpenCount()
{
    // Repeated here for a direct call: if OpenCount runs before the first paint, that paint does
    // not load everything a second time.
    painted_ = true;
    if (SplashF) {
        SplashF->ShowStatus(QStringLiteral("Conferindo Estoque. Aguarde..."));
        QCoreApplication::processEvents();
    }
    FlatComboBox1->Items().Clear();
    groupCodes_.clear();
    FlatComboBox1->Items().Add(QStringLiteral("TODOS"));
    groupCodes_ << QStringLiteral("-1");
    qryGrupos->Open();
    for (qryGrupos->First(); !qryGrupos->Eof(); qryGrupos->Next()) {
        FlatComboBox1->Items().Add(qryGrupos->FieldByName(QStringLiteral("GRUPO"))->AsString());
        groupCodes_ << qryGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsString();
    }
    FlatComboBox1->SetItemIndex(0); // without its change handler
    // Opened ahead of qryProdutos, whose lookup field SUBGRUPO reads from it.
    qrySubGrupos->Open();
    qryProdutos->Open();
    // Reads all rows now, while the splash is still up, instead of in pieces as the user scrolls.
    qryProdutos->FetchAll();
    if (SplashF) SplashF->Hide();
    FlatEdit2->SetFocus();
}

// The form may close with the focus still in the barcode field, so the shared Enter flag is
// lowered here as well.
void TcadBalancoEstoqueF::FormClose(TObject*) { BalancoKeepEnter(false); }

void TcadBalancoEstoqueF::BuildGrid(const QString& where, const QString& order)
{
    // Leaves the query closed with its new text: the caller fills in any parameter and then opens
    // it. An empty condition adds no WHERE line.
    qryProdutos->Close();
    qryProdutos->SQL.Clear();
    qryProdutos->SQL.Add(QString::fromLatin1(kBalancoColumns));
    if (!where.isEmpty()) qryProdutos->SQL.Add(where);
    qryProdutos->SQL.Add(order);
}

void TcadBalancoEstoqueF::FlatComboBox1Change(TObject*)
{
    const int i = FlatComboBox1->ItemIndex();
    // Item 0 gives -1 and so all groups; an item holding code 7 gives 7. An index outside the list
    // also falls back to -1.
    const int group = i >= 0 && i < groupCodes_.size() ? groupCodes_[i].toInt() : -1;
    BuildGrid(group < 0 ? QStringLiteral("WHERE STATUS = 'ATIVO'")
                        : QStringLiteral("WHERE STATUS = 'ATIVO' AND CODIGO_GRUPO = :pGrupo"),
              QStringLiteral("ORDER BY NOME_PRODUTO"));
    // The parameter exists only in the text with the group condition, so it is set only in that
    // case, after BuildGrid and before Open.
    if (group >= 0) qryProdutos->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(group);
    qryProdutos->Open();
    qryProdutos->FetchAll();
}

// ---- Finding a product ---------------------------------------------------------------------

void TcadBalancoEstoqueF::FlatEdit3Enter(TObject*)
{
    suiDBGrid1->SetVisible(true);
    // The list lies over the product grid and has to be brought to the front to be seen.
    suiDBGrid1->raise();
    // With a text already in the field, the list keeps the result of the last change.
    if (FlatEdit3->Text().isEmpty()) {
        qryListaProdutos->Close();
        qryListaProdutos->SQL.Clear();
        qryListaProdutos->SQL.Add(QStringLiteral("SELECT NOME_PRODUTO, COD_BARRAS FROM PRODUTOS"));
        qryListaProdutos->Open();
    }
}

void TcadBalancoEstoqueF::FlatEdit3Exit(TObject*)
{
    // When the focus goes into the list itself, hiding it would take away the rows the user is
    // about to choose from.
    if (!suiDBGrid1->Focused()) suiDBGrid1->SetVisible(false);
}

void TcadBalancoEstoqueF::FlatEdit3Change(TObject*)
{
    qryListaProdutos->Close();
    qryListaProdutos->SQL.Clear();
    qryListaProdutos->SQL.Add(QStringLiteral("SELECT NOME_PRODUTO, COD_BARRAS FROM PRODUTOS WHERE STATUS = 'ATIVO'"));
    // The same function is applied to both sides, so the name and the typed text are compared in
    // the same form. Typing CAF searches for %CAF%, which finds it anywhere in the name.
    qryListaProdutos->SQL.Add(QStringLiteral("AND udf_CollateBr(NOME_PRODUTO) LIKE udf_CollateBr(:pNome)"));
    qryListaProdutos->ParamByName(QStringLiteral("pNome"))
        .SetAsString(QLatin1Char('%') + FlatEdit3->Text() + QLatin1Char('%'));
    qryListaProdutos->Open();
}

void TcadBalancoEstoqueF::FlatEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DOWN && Key != VK_NEXT) return;
    Key = 0;
    // Down or Page Down enters the list only if it has a row to stand on; otherwise the focus goes
    // on to the barcode field.
    if (qryListaProdutos->Active() && !qryListaProdutos->IsEmpty()) suiDBGrid1->SetFocus();
    else FlatEdit2->SetFocus();
}

void TcadBalancoEstoqueF::qryListaProdutosAfterScroll(TDataSet*)
{
    // While the flag is up FlatEdit2Change returns at once. Without it each move in the list would
    // look up the barcode and overwrite the name the user is typing.
    scrollingList_ = true;
    FlatEdit2->SetText(qryListaProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString());
    scrollingList_ = false;
}

void TcadBalancoEstoqueF::suiDBGrid1DblClick(TObject*)
{
    // Nothing is copied here: moving through the list has already put the barcode of the current
    // row in FlatEdit2, where Enter then starts the search.
    suiDBGrid1->SetVisible(false);
    FlatEdit2->SetFocus();
}

void TcadBalancoEstoqueF::suiDBGrid1Exit(TObject*)
{
    // Without a current row there is nothing to copy, and both fields keep their texts.
    if (!qryListaProdutos->Active() || qryListaProdutos->IsEmpty()) return;
    // Raised so that filling in the barcode does not trigger the name lookup of FlatEdit2Change.
    scrollingList_ = true;
    FlatEdit2->SetText(qryListaProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString());
    FlatEdit3->SetText(qryListaProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString());
    scrollingList_ = false;
}

void TcadBalancoEstoqueF::suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        // Enter is consumed and does the same as a double click; Escape goes back to the name
        // field and leaves the list open.
        Key = 0;
        suiDBGrid1DblClick(Sender);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        FlatEdit3->SetFocus();
    }
}

void TcadBalancoEstoqueF::FlatEdit2Change(TObject*)
{
    if (scrollingList_ || FlatEdit2->Text().isEmpty()) return;
    // Shows the name belonging to the barcode as it is typed. FIRST 1 keeps the answer to one row
    // when several products share a barcode, and a barcode without a product empties the name
    // field.
    const QVariant name = db_->QueryValue(
        QStringLiteral("SELECT FIRST 1 NOME_PRODUTO FROM PRODUTOS WHERE COD_BARRAS = ?"), {FlatEdit2->Text()});
    // The handler is taken off and put back around SetText, since scrollingList_ does not silence
    // FlatEdit3Change.
    const auto handler = FlatEdit3->OnChange;
    FlatEdit3->OnChange = nullptr; // the name list is not rerun
    FlatEdit3->SetText(name.isValid() ? name.toString() : QString());
    FlatEdit3->OnChange = handler;
}

void TcadBalancoEstoqueF::FlatEdit2Enter(TObject*) { BalancoKeepEnter(true); }
void TcadBalancoEstoqueF::FlatEdit2Exit(TObject*) { BalancoKeepEnter(false); }

void TcadBalancoEstoqueF::FlatEdit2KeyDown(TObject*, Word& Key, TShiftState)
{
    // An empty field has nowhere to go: Enter, Left and Escape do nothing there.
    if ((Key == VK_RETURN || Key == VK_LEFT) && !FlatEdit2->Text().isEmpty()) {
        Key = 0;
        // Goes through the button so that the keys and a click share one search.
        suiButton6->Click();
    }
}

void TcadBalancoEstoqueF::suiButton6Click(TObject*)
{
    const QString text = FlatEdit2->Text();
    bool found = false;
    if (qryProdutos->Active()) {
        qryProdutos->Locate(QStringLiteral("COD_BARRAS"), text);
        // The result of Locate is not used. The barcode of the row the cursor stands on is
        // compared with the text, which decides whether the product was found.
        found = qryProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString() == text;
    }
    if (!found) {
        // A 13-digit barcode that was not found is too long for a code and is reported straight
        // away.
        if (!TryAsCode(text)) {
            ShowMessage(QStringLiteral("NÃO ENCONTRADO!"));
        } else {
            bool isNumber = false;
            const int code = text.toInt(&isNumber);
            if (isNumber && qryProdutos->Active()) qryProdutos->Locate(QStringLiteral("CODIGO"), code);
            // The code is compared as text after the number search: "123" matches code 123, while
            // "0123" also converts to 123 but differs from the field's text and counts as not
            // found.
            if (isNumber && qryProdutos->Active() &&
                qryProdutos->FieldByName(QStringLiteral("CODIGO"))->AsString() == text)
                suiDBGrid2->SetFocus();
            else ShowMessage(QStringLiteral("NÃO ENCONTRADO!"));
        }
    }
    qryListaProdutos->Close();
    scrollingList_ = true;
    FlatEdit3->SetText(QString());
    FlatEdit2->SetText(QString());
    scrollingList_ = false;
}

// ---- Posting the count ---------------------------------------------------------------------

void TcadBalancoEstoqueF::qryProdutosBeforePost(TDataSet*)
{
    // The space key sets CONFERIDO by hand. Running the rule then would work it out again from the
    // count: a row with count 0 just switched to SIM would fall back to NÃO.
    if (ruleSuspended_) return;
    TCountRow row{qryProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(),
                  qryProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat(),
                  qryProdutos->FieldByName(QStringLiteral("QTDE_CONFERIDA"))->AsFloat(), QString(), 0};
    // A row with a blank name stops here, before any field is changed, and Abort keeps the post
    // from going on.
    if (!ApplyPostRule(row)) rtl::Abort();
    qryProdutos->FieldByName(QStringLiteral("CONFERIDO"))->SetAsString(row.Conferido);
    // With stock 10 and count 12 the row is stored as SIM with a difference of -2.
    qryProdutos->FieldByName(QStringLiteral("DIFERENCA"))->SetAsFloat(row.Diferenca);
}

// Also runs after a space toggle, so the totals follow manual marks too.
void TcadBalancoEstoqueF::qryProdutosAfterPost(TDataSet*) { ShowTotals(); }

void TcadBalancoEstoqueF::ShowTotals()
{
    // Counted in the database over all active products, so a group filter in the grid does not
    // change these figures.
    const TTotals t = ReadTotals(db_);
    edQtdeTotal->SetText(QString::number(t.Total));
    edQtdeConferidos->SetText(QString::number(t.Counted));
    edPercentual->SetMirav_Value(t.Percent);
}

void TcadBalancoEstoqueF::suiDBGrid2KeyDown(TObject*, Word& Key, TShiftState)
{
    // During an edit the space is left to the cell as an ordinary character. The state test also
    // covers a closed query, which is not in dsBrowse.
    if (Key != VK_SPACE || qryProdutos->State() != dsBrowse || qryProdutos->IsEmpty()) return;
    Key = 0;
    // Editing is switched off for the time of the change, so that putting the dataset in edit
    // state by code does not open a cell editor in the grid.
    suiDBGrid2->SetOptions(suiDBGrid2->Options() & ~dgEditing);
    ruleSuspended_ = true;
    try {
        qryProdutos->Edit();
        qryProdutos->FieldByName(QStringLiteral("CONFERIDO"))
            ->SetAsString(ToggleConferido(qryProdutos->FieldByName(QStringLiteral("CONFERIDO"))->AsString()));
        qryProdutos->Post();
    } catch (...) {
        // Both settings must be restored on failure as well: with the flag left up, later counts
        // would be posted without CONFERIDO and DIFERENCA being worked out. The open edit is
        // dropped and the error goes on to the caller.
        ruleSuspended_ = false;
        suiDBGrid2->SetOptions(suiDBGrid2->Options() | dgEditing);
        if (qryProdutos->State() != dsBrowse) qryProdutos->Cancel();
        throw;
    }
    ruleSuspended_ = false;
    suiDBGrid2->SetOptions(suiDBGrid2->Options() | dgEditing);
    // The cleanup waits for the timer because the grid may still act on the space after this
    // handler returns.
    Timer1->SetEnabled(true);
}

void TcadBalancoEstoqueF::Timer1Timer(TObject*)
{
    // Switches itself off first, so it fires once for each toggle.
    Timer1->SetEnabled(false);
    // The space must not leave a cell edit behind.
    if (qryProdutos->Active() && qryProdutos->State() != dsBrowse) qryProdutos->Cancel();
}

void TcadBalancoEstoqueF::suiDBGrid2DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column, int State)
{
    TCanvas* canvas = suiDBGrid2->Canvas();
    if (!canvas || !qryProdutos->Active() || qryProdutos->IsEmpty()) return;
    if (qryProdutos->FieldByName(QStringLiteral("CONFERIDO"))->AsString() == kSim)
        canvas->Brush().SetColor(TColor(16449335));
    // Later colours replace earlier ones: a counted row gets its tint, the quantity column is lime
    // even in such a row, and the selection turns any cell black with white text.
    if (Column && Column->FieldName() == QLatin1String("QTDE_CONFERIDA")) canvas->Brush().SetColor(clLime);
    if (State & gdSelected) {
        canvas->Brush().SetColor(clBlack);
        canvas->Font().SetColor(clWhite);
    }
    // Called last, since the drawing uses the brush and font chosen above.
    suiDBGrid2->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// ---- Whole-table operations ----------------------------------------------------------------

void TcadBalancoEstoqueF::FlatButton2Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza!"), mtConfirmation, {mbYes, mbNo}) == mrYes) Recomecar(db_);
    // Recomecar works by SQL behind the back of the dataset. Reopening brings in the new values;
    // with the old ones in memory, upWhereAll would refuse the next count typed.
    qryProdutos->Close();
    qryProdutos->Open();
    qryProdutos->FetchAll();
}

void TcadBalancoEstoqueF::FlatButton1Click(TObject*)
{
    // The permission check comes second and is reached only after a Yes; both must agree before
    // any stock changes.
    if (MessageDlg(QStringLiteral("Corrigir apenas os conferidos!"), mtConfirmation, {mbYes, mbNo}) == mrYes &&
        CatalogMassChangeAllowed(QStringLiteral("USUARIOS_QTDE"), kLogBalanco)) {
        // Set before the update runs, with the same text that CorrigirEstoque writes to
        // PROD_TIPOLOG.
        if (dadosF) dadosF->StockLogText = kLogBalanco;
        CorrigirEstoque(db_, UserCode());
        ShowTotals();
        // Stock, difference, count and mark have all changed in the table, so the rows held by the
        // grid are read again. An error in CorrigirEstoque skips this and the success message.
        qryProdutos->Close();
        qryProdutos->Open();
        qryProdutos->FetchAll();
        MessageDlg(QStringLiteral("Estoque Atualizado com Sucesso!"), mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
    }
    suiDBGrid2->SetFocus();
}

void TcadBalancoEstoqueF::FlatButton3Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja zerar todo o estoque?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    // Two gates stand before the update: the confirmation above and this permission check. Leaving
    // at either one changes nothing and writes no trace.
    if (!CatalogMassChangeAllowed(QStringLiteral("USUARIOS_QTDE"), kLogZeramento)) return;
    if (dadosF) dadosF->StockLogText = kLogZeramento;
    // Written before the update, so the statement text is on file even if Zerar fails. It holds
    // the parameter names, not their values.
    BalancoWriteTrace(ZerarSql());
    Zerar(db_, UserCode());
    ShowMessage(QStringLiteral("Estoque Atualizado com Sucesso!"));
    ShowTotals();
    // The grid still shows the old stock until the query is read again. Counts and marks come back
    // unchanged, because Zerar touches only the two stock columns and the log columns.
    qryProdutos->Close();
    qryProdutos->Open();
    qryProdutos->FetchAll();
}

void TcadBalancoEstoqueF::suiButton13Click(TObject*) {}

void TcadBalancoEstoqueF::suiButton12Click(TObject*)
{
    // Lives on the stack for the length of the modal call and works on the same database as this
    // form. Its options have to be set before ShowModal, which returns only when it closes.
    TCadGrupospF form(nullptr, db_);
    form.InsertOnShow = true;
    form.ShowModal();
}

void TcadBalancoEstoqueF::FlatButton20Click(TObject*)
{
    TcadSubGrupoF form(nullptr, db_);
    form.CurrentGroupCode = -1;
    form.ShowModal();
}
