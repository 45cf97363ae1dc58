/*
 * Lets the user pick groups, subgroups and products by moving rows between an available and a
 * chosen grid at each level. A hidden list box per level holds the chosen codes, and a state text
 * says whether nothing, a part or everything is chosen. A move changes the list and the state
 * first and then reopens both queries, whose BeforeOpen handlers rebuild the SQL from them. The
 * current group drives the available subgroups and products, so moving its cursor reopens those
 * two. Confirming joins the codes into the result texts; cancelling empties them.
 */
#include "catalog/filGrupoSubgrupoU.h"

#include "catalog/filGrupoSubgrupoRules.h"
#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <vector>

TfilGrupoSubgrupoF* filGrupoSubgrupoF = nullptr;

namespace CR = filGrupoSubgrupoRules;

// Everything one level needs, so that the moves are written once for all three. The pointers refer
// to the form's own controls and members; writing through state changes the form's GroupState,
// SubgroupState or ProductState. codeField must be a column of both the available and the chosen
// query.
struct TfilGrupoSubgrupoF::TLevelParts {
    TFlatEdit* search;
    TQuery* available;
    TQuery* chosen;
    TDBGrid* availableGrid;
    TDBGrid* chosenGrid;
    TListBox* codes;
    QString* state;
    QString codeField;
};

namespace {

// The rows a move takes: the selected ones, else the current one, else none.
std::vector<int> ChooserRows(TDBGrid* grid, TDataSet* data)
{
    std::vector<int> rows = grid->SelectedRows();
    if (!rows.empty() || !data->Active() || data->IsEmpty()) return rows;
    // RecNo counts from one, while the grid's rows and RecordValue count from zero: record 3 is
    // row 2.
    return {data->RecNo() - 1};
}

// The code of the row after a single moved row (before it when it is the last); empty otherwise.
QString ChooserNeighbour(TDataSet* data, const std::vector<int>& rows, const QString& field)
{
    if (rows.size() != 1) return QString();
    const int count = data->RecordCount();
    // With 5 rows, moving row 1 gives row 2, and moving row 4, the last, gives row 3. If the only
    // row is moved, the result is -1 and no neighbour is returned.
    const int next = rows[0] + 1 < count ? rows[0] + 1 : rows[0] - 1;
    if (next < 0 || next == rows[0]) return QString();
    return data->RecordValue(next, data->FieldByName(field)).toString();
}

// The condition is added with a leading AND, so the statement must already have its WHERE, and
// ORDER BY must come later.
void ChooserApply(TQuery* q, const CR::TCondition& c)
{
    if (c.Sql.isEmpty()) return;
    q->SQL.Add(QStringLiteral("AND ") + c.Sql);
}

// Called after the last line of SQL has been added, because the parameters it fills are named in
// that text.
void ChooserParams(TQuery* q, const CR::TCondition& c)
{
    for (const auto& [name, value] : c.Params) q->ParamByName(name).SetAsString(value);
}

// Copies the codes in the order they were added; codes are kept as text, also where the column is
// an integer.
QStringList ChooserCodes(TListBox* box)
{
    QStringList out;
    for (int i = 0; i < box->Items().Count(); ++i) out << box->Items()[i];
    return out;
}

} // namespace

TfilGrupoSubgrupoF::TfilGrupoSubgrupoF(QWidget* owner, TDatabase* db)
    : TForm(owner), GroupState(CR::kNenhum), SubgroupState(CR::kNenhum), ProductState(CR::kNenhum),
      db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("filGrupoSubgrupoF"));
    SetCaption(QStringLiteral("Seleciona Grupo/Subgrupo"));
    SetClientSize(940, 720);
    SetPosition(poScreenCenter);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    auto query = [this] {
        auto* q = new TQuery(db_);
        return q;
    };
    // The first three queries feed the available grids; those ending in 2 feed the chosen ones.
    // They have no SQL yet, as each BeforeOpen handler writes it.
    qryGrupos = query();
    qrySubGrupos = query();
    qryProdutos = query();
    qryGrupos2 = query();
    qrySubGrupos2 = query();
    qryProdutos2 = query();
    dsGrupos = new TDataSource(qryGrupos);
    dsSubGrupos = new TDataSource(qrySubGrupos);
    dsProdutos = new TDataSource(qryProdutos);
    dsGrupos2 = new TDataSource(qryGrupos2);
    dsSubGrupos2 = new TDataSource(qrySubGrupos2);
    dsProdutos2 = new TDataSource(qryProdutos2);

    const vcl::TLabels label(this, 18);
    auto grid = [this](const char* name, TDataSource* source, int left, int top) {
        auto* g = vcl::Make<TDBGrid>(this, QLatin1String(name), {left, top, 400, 170});
        g->SetDataSource(source);
        g->SetReadOnly(true);
        g->SetOptions((g->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
        return g;
    };
    auto button = [this](const char* name, const QString& picture, int top) {
        return vcl::Make<TButton>(this, QLatin1String(name), picture, {440, top, 60, 36});
    };
    auto search = [this](const char* name, int top) {
        auto* e = vcl::Make<TFlatEdit>(this, QLatin1String(name), {10, top, 400, 24});
        e->SetMirav_Tipo(Tmiravtipo::Texto);
        e->SetCharCase(ecUpperCase);
        return e;
    };
    const char* titles[3][2] = {{"Grupos:", "Grupos Selecionados"},
                                {"Subgrupos:", "Subgrupos Selecionados"},
                                {"Produtos:", "Produtos Selecionados"}};
    int tops[3];
    for (int i = 0; i < 3; ++i) {
        // The three levels are stacked 228 pixels apart, with tops at 8, 236 and 464.
        tops[i] = 8 + i * 228;
        label(QString::fromUtf8(titles[i][0]), 10, tops[i], 200);
        label(QString::fromUtf8(titles[i][1]), 530, tops[i] + 30, 300);
    }
    FlatEdit1 = search("FlatEdit1", tops[0] + 20);
    FlatEdit2 = search("FlatEdit2", tops[1] + 20);
    FlatEdit3 = search("FlatEdit3", tops[2] + 20);
    suiDBGrid2 = grid("suiDBGrid2", dsGrupos, 10, tops[0] + 48);
    suiDBGrid4 = grid("suiDBGrid4", dsGrupos2, 530, tops[0] + 48);
    suiDBGrid1 = grid("suiDBGrid1", dsSubGrupos, 10, tops[1] + 48);
    suiDBGrid5 = grid("suiDBGrid5", dsSubGrupos2, 530, tops[1] + 48);
    suiDBGrid3 = grid("suiDBGrid3", dsProdutos, 10, tops[2] + 48);
    suiDBGrid6 = grid("suiDBGrid6", dsProdutos2, 530, tops[2] + 48);
    for (TDBGrid* g : {suiDBGrid2, suiDBGrid4}) {
        g->AddColumn(QStringLiteral("CODIGO_GRUPO"), QStringLiteral("Código"), 70);
        g->AddColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupos"), 300);
    }
    for (TDBGrid* g : {suiDBGrid1, suiDBGrid5}) {
        g->AddColumn(QStringLiteral("SUBGRUPO_CODIGO"), QStringLiteral("Código"), 70);
        g->AddColumn(QStringLiteral("SUBGRUPO_DESCRICAO"), QStringLiteral("SugGrupos"), 300);
    }
    for (TDBGrid* g : {suiDBGrid3, suiDBGrid6}) {
        g->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
        g->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("C.Barras"), 110);
        g->AddColumn(QStringLiteral("NOME"), QStringLiteral("Produtos"), 200);
    }
    // Rows are the levels and columns the four moves, in the same order as the pictures below:
    // add, remove, add all, remove all. The click handlers wired further down rely on this order.
    TButton** levelButtons[3][4] = {{&suiButton1, &suiButton3, &suiButton4, &suiButton5},
                                    {&FlatButton2, &FlatButton3, &FlatButton4, &FlatButton5},
                                    {&FlatButton6, &FlatButton7, &FlatButton8, &FlatButton9}};
    const char* buttonNames[3][4] = {{"suiButton1", "suiButton3", "suiButton4", "suiButton5"},
                                     {"FlatButton2", "FlatButton3", "FlatButton4", "FlatButton5"},
                                     {"FlatButton6", "FlatButton7", "FlatButton8", "FlatButton9"}};
    const QString pictures[4] = {QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">>"), QStringLiteral("<<")};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) *levelButtons[i][k] = button(buttonNames[i][k], pictures[k], tops[i] + 48 + k * 42);

    // These hidden boxes are the record of what is chosen; the chosen grids only display what
    // their codes lead to in the database.
    listGrupos = new TListBox(this);
    listSubgrupos = new TListBox(this);
    lisProdutos = new TListBox(this);
    for (TListBox* b : {listGrupos, listSubgrupos, lisProdutos}) b->SetVisible(false);
    listGrupos->SetName(QStringLiteral("listGrupos"));
    listSubgrupos->SetName(QStringLiteral("listSubgrupos"));
    lisProdutos->SetName(QStringLiteral("lisProdutos"));

    label(QStringLiteral("obs: CTRL+A = Selecionar Todos / Duplo Cilque ou ENTER = Adiocionar/Remover Itens."), 10, 690,
          600);
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("C&onfirmar"));
    suiButton2->SetBounds(660, 680, 130, 34);
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("C&ancelar"));
    FlatButton1->SetBounds(800, 680, 130, 34);

    OnShow = [this](TObject* s) { FormShow(s); };
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    FlatEdit2->OnChange = [this](TObject* s) { FlatEdit2Change(s); };
    FlatEdit3->OnChange = [this](TObject* s) { FlatEdit3Change(s); };
    // Each move of the group cursor refreshes the two lower levels, except while ReopenAvailable
    // holds this back.
    qryGrupos->AfterScroll = [this](TDataSet*) { qryGruposAfterScroll(); };
    // Because the SQL is rebuilt before each open, closing and opening a query is enough to apply
    // a new search text, group or state.
    qryGrupos->BeforeOpen = [this](TDataSet*) { qryGruposBeforeOpen(); };
    qrySubGrupos->BeforeOpen = [this](TDataSet*) { qrySubGruposBeforeOpen(); };
    qryProdutos->BeforeOpen = [this](TDataSet*) { qryProdutosBeforeOpen(); };
    qryGrupos2->BeforeOpen = [this](TDataSet*) { qryGrupos2BeforeOpen(); };
    qrySubGrupos2->BeforeOpen = [this](TDataSet*) { qrySubGrupos2BeforeOpen(); };
    qryProdutos2->BeforeOpen = [this](TDataSet*) { qryProdutos2BeforeOpen(); };
    // The available lists leave out what is chosen already.
    const std::pair<TQuery*, QString> filtered[] = {{qryGrupos, QStringLiteral("CODIGO_GRUPO")},
                                                    {qrySubGrupos, QStringLiteral("SUBGRUPO_CODIGO")},
                                                    {qryProdutos, QStringLiteral("COD_PRODUTO")}};
    for (int i = 0; i < 3; ++i) {
        TQuery* q = filtered[i].first;
        const QString field = filtered[i].second;
        // The index and the field name are captured by value, as the handler outlives the loop.
        // excluded_ is filled here by loop index and elsewhere by level, so the levels must number
        // 0, 1 and 2 in the order groups, subgroups, products.
        q->OnFilterRecord = [this, i, field](TDataSet* ds, bool& accept) {
            accept = !excluded_[i].contains(ds->FieldByName(field)->AsString());
        };
        q->SetFiltered(true);
    }
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton5->OnClick = [this](TObject* s) { suiButton5Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton4->OnClick = [this](TObject* s) { FlatButton4Click(s); };
    FlatButton5->OnClick = [this](TObject* s) { FlatButton5Click(s); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    FlatButton7->OnClick = [this](TObject* s) { FlatButton7Click(s); };
    FlatButton8->OnClick = [this](TObject* s) { FlatButton8Click(s); };
    FlatButton9->OnClick = [this](TObject* s) { FlatButton9Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    for (TDBGrid* g : {suiDBGrid1, suiDBGrid2, suiDBGrid3, suiDBGrid4, suiDBGrid5, suiDBGrid6}) {
        // The grid is captured by value too; one handler serves all six grids and finds out level
        // and side from the pointer.
        g->OnDblClick = [this, g](TObject*) { GridDblClick(g); };
        g->OnKeyDown = [this, g](TObject*, Word& k, TShiftState sh) { GridKeyDown(g, k, sh); };
    }
    DoCreate();
}

TfilGrupoSubgrupoF::~TfilGrupoSubgrupoF()
{
    // Switched off first, so that no scroll during the teardown can reopen the subgroup and
    // product queries.
    qryGrupos->AfterScroll = nullptr;
    // Grids are detached before their sources are deleted, and the sources go before the queries
    // they point to.
    for (TDBGrid* g : {suiDBGrid1, suiDBGrid2, suiDBGrid3, suiDBGrid4, suiDBGrid5, suiDBGrid6})
        g->SetDataSource(nullptr);
    for (TDataSource* d : {dsGrupos, dsSubGrupos, dsProdutos, dsGrupos2, dsSubGrupos2, dsProdutos2}) delete d;
    for (TQuery* q : {qryGrupos, qrySubGrupos, qryProdutos, qryGrupos2, qrySubGrupos2, qryProdutos2}) delete q;
}

// Builds the set anew at each call, with pointers to the live controls. Products are returned
// after the switch, so that every path has a result.
TfilGrupoSubgrupoF::TLevelParts TfilGrupoSubgrupoF::Parts(TLevel level)
{
    switch (level) {
    case lvGroups:
        return {FlatEdit1,  qryGrupos,  qryGrupos2,  suiDBGrid2,
                suiDBGrid4, listGrupos, &GroupState, QStringLiteral("CODIGO_GRUPO")};
    case lvSubgroups:
        return {FlatEdit2,  qrySubGrupos,  qrySubGrupos2,  suiDBGrid1,
                suiDBGrid5, listSubgrupos, &SubgroupState, QStringLiteral("SUBGRUPO_CODIGO")};
    case lvProducts: break;
    }
    return {FlatEdit3,  qryProdutos, qryProdutos2,  suiDBGrid3,
            suiDBGrid6, lisProdutos, &ProductState, QStringLiteral("COD_PRODUTO")};
}

// Gives -1 when no group is available, which makes the subgroup and product queries return no
// rows. That is also the case once all groups are chosen, since the available group list is then
// empty.
int TfilGrupoSubgrupoF::CurrentGroup() const
{
    if (!qryGrupos->Active() || qryGrupos->IsEmpty()) return -1;
    return qryGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger();
}

// ---- Lists ----------------------------------------------------------------------------------

void TfilGrupoSubgrupoF::FormShow(TObject*) { ReopenAvailable(lvGroups); }

void TfilGrupoSubgrupoF::qryGruposBeforeOpen()
{
    const CR::TCondition c =
        CR::SearchCondition(FlatEdit1->Text(), QStringLiteral("GRUPO"), {QStringLiteral("CODIGO_GRUPO")});
    qryGrupos->SQL.Clear();
    // The condition on the key also supplies the WHERE that the optional AND lines attach to.
    qryGrupos->SQL.Add(QStringLiteral("SELECT CODIGO_GRUPO, GRUPO FROM GRUPO WHERE CODIGO_GRUPO IS NOT NULL"));
    ChooserApply(qryGrupos, c);
    // With everything chosen there is nothing left to offer, so the query is made to return no
    // rows.
    if (GroupState == CR::kTodos) qryGrupos->SQL.Add(QStringLiteral("AND 1 = 0"));
    qryGrupos->SQL.Add(QStringLiteral("ORDER BY GRUPO, CODIGO_GRUPO"));
    ChooserParams(qryGrupos, c);
    const QStringList codes = ChooserCodes(listGrupos);
    // Refreshed before the rows are read, so that the filter handler hides the codes chosen by the
    // move that led to this open.
    excluded_[lvGroups] = QSet<QString>(codes.begin(), codes.end());
}

void TfilGrupoSubgrupoF::qrySubGruposBeforeOpen()
{
    const CR::TCondition c = CR::SearchCondition(FlatEdit2->Text(), QStringLiteral("SUBGRUPO_DESCRICAO"),
                                                 {QStringLiteral("SUBGRUPO_CODIGO")});
    const int group = CurrentGroup();
    qrySubGrupos->SQL.Clear();
    qrySubGrupos->SQL.Add(QStringLiteral("SELECT SUBGRUPO_CODIGO, SUBGRUPO_DESCRICAO, CODIGO_GRUPO FROM CAD_SUBGRUPO"));
    // Without a group the text has no pGrupo, which is why the parameter is set further down only
    // when group is 0 or more.
    qrySubGrupos->SQL.Add(group < 0 ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("WHERE CODIGO_GRUPO = :pGrupo"));
    ChooserApply(qrySubGrupos, c);
    if (SubgroupState == CR::kTodos) qrySubGrupos->SQL.Add(QStringLiteral("AND 1 = 0"));
    qrySubGrupos->SQL.Add(QStringLiteral("ORDER BY SUBGRUPO_DESCRICAO, SUBGRUPO_CODIGO"));
    if (group >= 0) qrySubGrupos->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(group);
    ChooserParams(qrySubGrupos, c);
    const QStringList codes = ChooserCodes(listSubgrupos);
    excluded_[lvSubgroups] = QSet<QString>(codes.begin(), codes.end());
}

void TfilGrupoSubgrupoF::qryProdutosBeforeOpen()
{
    // Products are searched by name and, when the last word is a number, by bar code or CODIGO;
    // the code stored in the list is a third column, COD_PRODUTO.
    const CR::TCondition c = CR::SearchCondition(FlatEdit3->Text(), QStringLiteral("NOME_PRODUTO"),
                                                 {QStringLiteral("COD_BARRAS"), QStringLiteral("CODIGO")});
    const int group = CurrentGroup();
    qryProdutos->SQL.Clear();
    // In SQL, joining text with null gives null, so without COALESCE a product with no PROD_APTO
    // would show no name at all.
    qryProdutos->SQL.Add(QStringLiteral("SELECT CODIGO, COD_BARRAS, NOME_PRODUTO || ' ' || "
                                        "COALESCE(CAST(PROD_APTO AS VARCHAR(12)), '') AS NOME,"));
    qryProdutos->SQL.Add(QStringLiteral("  COD_PRODUTO, NOME_PRODUTO FROM PRODUTOS"));
    // EverythingChosen counts products under the same status and item type conditions. Change both
    // together, or the count of all products no longer fits what this list offers.
    qryProdutos->SQL.Add(
        QStringLiteral("WHERE STATUS = 'ATIVO' AND COALESCE(PROD_TIPOITEM, '') <> 'MATERIAL PARA USO E CONSUMO'"));
    qryProdutos->SQL.Add(group < 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("AND CODIGO_GRUPO = :pGrupo"));
    ChooserApply(qryProdutos, c);
    if (GroupState == CR::kTodos) qryProdutos->SQL.Add(QStringLiteral("AND 1 = 0"));
    qryProdutos->SQL.Add(QStringLiteral("ORDER BY NOME_PRODUTO, COD_PRODUTO"));
    if (group >= 0) qryProdutos->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(group);
    ChooserParams(qryProdutos, c);
    const QStringList codes = ChooserCodes(lisProdutos);
    excluded_[lvProducts] = QSet<QString>(codes.begin(), codes.end());
}

void TfilGrupoSubgrupoF::qryGrupos2BeforeOpen()
{
    qryGrupos2->SQL.Clear();
    // When all groups are chosen the whole table is read and the code list is not consulted. The
    // early return also skips pLista, which this statement does not contain.
    if (GroupState == CR::kTodos) {
        qryGrupos2->SQL.Add(QStringLiteral("SELECT CODIGO_GRUPO, GRUPO FROM GRUPO ORDER BY GRUPO, CODIGO_GRUPO"));
        return;
    }
    qryGrupos2->SQL.Add(QStringLiteral("SELECT G.CODIGO_GRUPO, G.GRUPO FROM LISTA_CODIGOS(:pLista) L"));
    qryGrupos2->SQL.Add(QStringLiteral("JOIN GRUPO G ON G.CODIGO_GRUPO = L.CODIGO ORDER BY G.GRUPO, G.CODIGO_GRUPO"));
    // The chosen codes travel as one text, for example "3,7", which LISTA_CODIGOS gives back as
    // rows with a CODIGO column to join on.
    qryGrupos2->ParamByName(QStringLiteral("pLista")).SetAsString(CR::JoinCodes(ChooserCodes(listGrupos)));
}

void TfilGrupoSubgrupoF::qrySubGrupos2BeforeOpen()
{
    qrySubGrupos2->SQL.Clear();
    // Reads the subgroups of every group, not just those of the current one.
    if (SubgroupState == CR::kTodos) {
        qrySubGrupos2->SQL.Add(
            QStringLiteral("SELECT SUBGRUPO_CODIGO, SUBGRUPO_DESCRICAO, CODIGO_GRUPO FROM CAD_SUBGRUPO"));
        qrySubGrupos2->SQL.Add(QStringLiteral("ORDER BY SUBGRUPO_DESCRICAO, SUBGRUPO_CODIGO"));
        return;
    }
    qrySubGrupos2->SQL.Add(
        QStringLiteral("SELECT S.SUBGRUPO_CODIGO, S.SUBGRUPO_DESCRICAO, S.CODIGO_GRUPO FROM LISTA_CODIGOS(:pLista) L"));
    qrySubGrupos2->SQL.Add(QStringLiteral("JOIN CAD_SUBGRUPO S ON S.SUBGRUPO_CODIGO = L.CODIGO ORDER BY "
                                          "S.SUBGRUPO_DESCRICAO, S.SUBGRUPO_CODIGO"));
    qrySubGrupos2->ParamByName(QStringLiteral("pLista")).SetAsString(CR::JoinCodes(ChooserCodes(listSubgrupos)));
}

// Unlike the two levels above, products are listed from their codes in every state, so the code
// list has to be complete even when the state is kTodos.
void TfilGrupoSubgrupoF::qryProdutos2BeforeOpen()
{
    qryProdutos2->SQL.Clear();
    qryProdutos2->SQL.Add(QStringLiteral("SELECT P.CODIGO, P.COD_BARRAS, P.NOME_PRODUTO AS NOME, "
                                         "P.COD_PRODUTO FROM LISTA_CODIGOS(:pLista) L"));
    qryProdutos2->SQL.Add(
        QStringLiteral("JOIN PRODUTOS P ON P.COD_PRODUTO = L.CODIGO ORDER BY P.NOME_PRODUTO, P.COD_PRODUTO"));
    qryProdutos2->ParamByName(QStringLiteral("pLista")).SetAsString(CR::JoinCodes(ChooserCodes(lisProdutos)));
}

void TfilGrupoSubgrupoF::qryGruposAfterScroll()
{
    // Set while the group query is being reopened; ReopenAvailable then calls this method itself
    // once the cursor has settled.
    if (holdCascade_) return;
    ReopenAvailable(lvSubgroups);
    ReopenAvailable(lvProducts);
}

// Reopens the available list of a level and, if a code is given, puts the cursor on it. For groups
// the cascade is held back meanwhile, since opening and locating can each move the cursor and
// would reopen the lower lists several times.
void TfilGrupoSubgrupoF::ReopenAvailable(TLevel level, const QString& locate)
{
    const TLevelParts p = Parts(level);
    if (level == lvGroups) holdCascade_ = true;
    try {
        p.available->Close();
        p.available->Open();
        if (!locate.isEmpty()) p.available->Locate(p.codeField, locate.toInt());
    } catch (...) {
        // Without this reset a failed open would leave the cascade off, and the lower lists would
        // stop following the group.
        holdCascade_ = false;
        throw;
    }
    if (level == lvGroups) {
        holdCascade_ = false;
        // Called directly, so the lower lists are refreshed once even if the reopening caused no
        // scroll, for instance when no group is left.
        qryGruposAfterScroll();
    }
}

// Has no cascade to hold back: nothing else depends on the cursor of a chosen list.
void TfilGrupoSubgrupoF::ReopenChosen(TLevel level, const QString& locate)
{
    const TLevelParts p = Parts(level);
    p.chosen->Close();
    p.chosen->Open();
    if (!locate.isEmpty()) p.chosen->Locate(p.codeField, locate.toInt());
}

// The lists are reopened at each change of the text. A change in the group search also reaches
// subgroups and products, as it can change the current group.
void TfilGrupoSubgrupoF::FlatEdit1Change(TObject*) { ReopenAvailable(lvGroups); }
void TfilGrupoSubgrupoF::FlatEdit2Change(TObject*) { ReopenAvailable(lvSubgroups); }
void TfilGrupoSubgrupoF::FlatEdit3Change(TObject*) { ReopenAvailable(lvProducts); }

// ---- Moves ----------------------------------------------------------------------------------

bool TfilGrupoSubgrupoF::EverythingChosen(TLevel level)
{
    const QStringList codes = ChooserCodes(Parts(level).codes);
    // An empty list is never everything, even if the table is empty too and the comparison below
    // would be 0 >= 0.
    if (codes.isEmpty()) return false;
    QString table, key, where;
    switch (level) {
    case lvGroups:
        table = QStringLiteral("GRUPO");
        key = QStringLiteral("CODIGO_GRUPO");
        break;
    case lvSubgroups:
        table = QStringLiteral("CAD_SUBGRUPO");
        key = QStringLiteral("SUBGRUPO_CODIGO");
        break;
    case lvProducts:
        // Every product the level can offer, of any group.
        table = QStringLiteral("PRODUTOS");
        key = QStringLiteral("COD_PRODUTO");
        where = QStringLiteral("T.STATUS = 'ATIVO' AND COALESCE(T.PROD_TIPOITEM, '') <> 'MATERIAL PARA USO E CONSUMO' "
                               "AND T.CODIGO_GRUPO IS NOT NULL");
        break;
    }
    const QString cond = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    // Counts over the whole table, regardless of the search text and the current group.
    const int all = db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM %1 T%2").arg(table, cond)).toInt();
    // The join drops codes that have no matching row, and DISTINCT counts a repeated code once:
    // with 12 products, the list "3,7,7" gives 2 and the answer is false.
    const int chosen =
        db_->QueryValue(QStringLiteral("SELECT COUNT(DISTINCT T.%1) FROM LISTA_CODIGOS(?) L "
                                       "JOIN %2 T ON T.%1 = L.CODIGO%3")
                            .arg(key, table, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                        {CR::JoinCodes(codes)})
            .toInt();
    return chosen >= all;
}

void TfilGrupoSubgrupoF::AddSelected(TLevel level)
{
    const TLevelParts p = Parts(level);
    // Nothing available moves nothing: an empty list is not "everything".
    if (!p.available->Active() || p.available->IsEmpty()) return;
    *p.state = CR::kParcial;
    // Rows, codes and neighbour are all taken before the list changes and the queries reopen,
    // because the row numbers hold only for the rows now loaded.
    const std::vector<int> rows = ChooserRows(p.availableGrid, p.available);
    const TField* field = p.available->FieldByName(p.codeField);
    QStringList moved;
    for (int rec : rows) moved << p.available->RecordValue(rec, field).toString();
    const QString neighbour = ChooserNeighbour(p.available, rows, p.codeField);
    for (const QString& code : moved) p.codes->Items().Add(code);
    // Tested after the codes are in the list, and before the reopening, as the BeforeOpen handlers
    // read the state.
    if (EverythingChosen(level)) *p.state = CR::kTodos;
    // With codes 3, 5 and 8 available, moving 5 leaves the available cursor on 8 and the chosen
    // cursor on 5.
    ReopenAvailable(level, neighbour);
    ReopenChosen(level, moved.isEmpty() ? QString() : moved.last());
}

// The reverse of AddSelected. The state leaves kTodos first, so that the chosen query goes back to
// reading the code list and the available one can offer rows again.
void TfilGrupoSubgrupoF::RemoveSelected(TLevel level)
{
    const TLevelParts p = Parts(level);
    *p.state = CR::kParcial;
    QStringList moved;
    QString neighbour;
    if (p.chosen->Active() && !p.chosen->IsEmpty()) {
        const std::vector<int> rows = ChooserRows(p.chosenGrid, p.chosen);
        const TField* field = p.chosen->FieldByName(p.codeField);
        for (int rec : rows) moved << p.chosen->RecordValue(rec, field).toString();
        neighbour = ChooserNeighbour(p.chosen, rows, p.codeField);
        for (const QString& code : moved) {
            // A code that is not in the list is skipped; otherwise its first entry is deleted.
            const int at = p.codes->Items().IndexOf(code);
            if (at >= 0) p.codes->Items().Delete(at);
        }
    }
    ReopenChosen(level, neighbour);
    // Here the cursors are placed the other way round: the chosen list stands on the neighbour,
    // the available one on the last row given back.
    ReopenAvailable(level, moved.isEmpty() ? QString() : moved.last());
    // Can be tested only after the chosen query has been reopened from the shortened list.
    if (p.chosen->IsEmpty()) *p.state = CR::kNenhum;
}

// Takes the rows the available list holds at this moment, so a search text and, below the group
// level, the current group limit what is added. The state becomes kTodos only if that completes
// the whole table.
void TfilGrupoSubgrupoF::AddAll(TLevel level)
{
    const TLevelParts p = Parts(level);
    if (!p.available->Active() || p.available->IsEmpty()) return;
    const TField* field = p.available->FieldByName(p.codeField);
    const int count = p.available->RecordCount();
    for (int rec = 0; rec < count; ++rec) p.codes->Items().Add(p.available->RecordValue(rec, field).toString());
    if (level == lvProducts) {
        QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
        // The file receives the statement with parameter names, not their values, and is
        // overwritten at each such move. If it can't be opened, the move goes on without it.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            f.write((p.available->SQL.Text() + QLatin1Char('\n')).toUtf8());
    }
    *p.state = EverythingChosen(level) ? CR::kTodos : CR::kParcial;
    // List and state are final by now; both queries depend on them when they reopen.
    ReopenAvailable(level);
    ReopenChosen(level);
}

void TfilGrupoSubgrupoF::RemoveAll(TLevel level)
{
    const TLevelParts p = Parts(level);
    *p.state = CR::kNenhum;
    // Clears the codes of the level as a whole, whatever the search text or current group, and so
    // brings back all rows that those allow.
    p.codes->Clear();
    ReopenAvailable(level);
    ReopenChosen(level);
}

// Four handlers follow for each level, in the order of the button pictures: add, remove, add all,
// remove all.
void TfilGrupoSubgrupoF::suiButton1Click(TObject*) { AddSelected(lvGroups); }
void TfilGrupoSubgrupoF::suiButton3Click(TObject*) { RemoveSelected(lvGroups); }
void TfilGrupoSubgrupoF::suiButton4Click(TObject*) { AddAll(lvGroups); }
void TfilGrupoSubgrupoF::suiButton5Click(TObject*) { RemoveAll(lvGroups); }
void TfilGrupoSubgrupoF::FlatButton2Click(TObject*) { AddSelected(lvSubgroups); }
void TfilGrupoSubgrupoF::FlatButton3Click(TObject*) { RemoveSelected(lvSubgroups); }
void TfilGrupoSubgrupoF::FlatButton4Click(TObject*) { AddAll(lvSubgroups); }
void TfilGrupoSubgrupoF::FlatButton5Click(TObject*) { RemoveAll(lvSubgroups); }
void TfilGrupoSubgrupoF::FlatButton6Click(TObject*) { AddSelected(lvProducts); }
void TfilGrupoSubgrupoF::FlatButton7Click(TObject*) { RemoveSelected(lvProducts); }
void TfilGrupoSubgrupoF::FlatButton8Click(TObject*) { AddAll(lvProducts); }
void TfilGrupoSubgrupoF::FlatButton9Click(TObject*) { RemoveAll(lvProducts); }

// Also reached from the Enter key. Each grid belongs to one side of one level, so at most one move
// is made.
void TfilGrupoSubgrupoF::GridDblClick(TDBGrid* grid)
{
    for (TLevel level : {lvGroups, lvSubgroups, lvProducts}) {
        const TLevelParts p = Parts(level);
        if (grid == p.availableGrid) AddSelected(level);
        else if (grid == p.chosenGrid) RemoveSelected(level);
    }
}

void TfilGrupoSubgrupoF::GridKeyDown(TDBGrid* grid, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        // A key set to 0 counts as handled and goes no further.
        Key = 0;
        GridDblClick(grid);
        return;
    }
    if (Key != 0x41 || !Shift.Contains(ssCtrl)) return;
    Key = 0;
    TDataSet* rows = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!rows || !rows->Active()) return;
    // Reads the remaining rows first; otherwise RecordCount could cover just those loaded so far
    // and the selection would stop short.
    rows->FetchAll();
    grid->Model()->fetchMore(QModelIndex()); // the grid learns of the rows just read
    for (int rec = 0; rec < rows->RecordCount(); ++rec) grid->SelectRow(rec, true);
}

// ---- Closing --------------------------------------------------------------------------------

void TfilGrupoSubgrupoF::suiButton2Click(TObject*)
{
    // Both kNenhum and kTodos give an empty text here, so a caller has to look at GroupState to
    // tell "none" from "all". Two chosen groups, 3 and 7, give "3,7".
    ChosenGroups = GroupState == CR::kParcial ? CR::JoinCodes(ChooserCodes(listGrupos)) : QString();
    ChosenSubgroups = SubgroupState == CR::kParcial ? CR::JoinCodes(ChooserCodes(listSubgrupos)) : QString();
    // Products are handed over as codes in every state, including kTodos.
    ChosenProducts = CR::JoinCodes(ChooserCodes(lisProdutos));
    SetModalResult(mrOk);
    Close();
}

void TfilGrupoSubgrupoF::FlatButton1Click(TObject*)
{
    // Only the results are emptied. The code lists and the states keep what was chosen, and
    // FormShow doesn't reset them either.
    ChosenGroups.clear();
    ChosenSubgroups.clear();
    ChosenProducts.clear();
    SetModalResult(mrCancel);
    Close();
}
