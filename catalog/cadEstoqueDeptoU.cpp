/*
 * Keeps a stock count in cad_conferencia, one row per date, product and stored department, and
 * lets the user edit it in a grid. PrepareSheet writes or refreshes the rows, then ReadSheet opens
 * them in qryConferencia and attaches FieldChanged to the columns. An edit passes through the
 * query's events in order: AfterEdit notes the starting quantities, FieldChanged checks and
 * balances them, BeforePost derives the totals, and AfterPost sends the change to the stock tables
 * through PostStock. ExportTo walks the same query to fill a workbook. The column indexes used by
 * the form follow the order of kCountGrid.
 */
#include "catalog/cadEstoqueDeptoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Shell.h"
#include "platform/win/Workbook.h"

#include <QDateTime>
#include <QDir>
#include <QMetaObject>

// The constructor points this at the newest form; the destructor clears it only if it still points
// at the form being destroyed, so an older form cannot wipe a newer one's entry.
TcadEstoqueDeptoF* cadEstoqueDeptoF = nullptr;

namespace cadEstoqueDeptoHooks {
// The function object is a local static returned by reference, so it exists from the first call
// on, whichever source file makes it, and callers assign straight into it. The form's constructor
// reads it once to enable its button, so it has to be set before the form is created.
std::function<void(TcadEstoqueDeptoF& count)>& LancarPerca()
{
    static std::function<void(TcadEstoqueDeptoF & count)> hook;
    return hook;
}
} // namespace cadEstoqueDeptoHooks

namespace cadEstoqueDeptoRules {

// Any negative choice maps to 3 and other keys pass unchanged, so -1 gives 3 and 7 gives 7.
// Mapping a stored key again does no harm, which PostStock relies on.
int StoredDepartment(int department) { return department < 0 ? kAllProducts : department; }

// Goes through the active products of the chosen department, or of the whole product table for a
// negative one, and updates or inserts one count row for each. Running it twice for the same day
// adds no second row, because the lookup by date, product and department decides between the two
// statements.
void PrepareSheet(TDatabase& db, const QDate& day, int department, int userCode)
{
    const int stored = StoredDepartment(department);
    // Midnight is used so that the same day always compares equal, here and in the date parameter
    // of ReadSheet.
    const QDateTime date(day, QTime(0, 0));
    TQuery source(&db);
    if (department < 0) {
        source.SQL.Add(
            QStringLiteral("select produtos.cod_produto, produtos.qt_estoque, produtos.qt_estoque from produtos "
                           "where produtos.status='ATIVO'"));
    } else {
        source.SQL.Add(QStringLiteral(
            "select cad_depestoqueprod.cod_produto, cad_depestoqueprod.qt_estoque, produtos.qt_estoque "
            "from cad_depestoqueprod inner join produtos on (produtos.cod_produto = cad_depestoqueprod.cod_produto) "
            "where cad_depestoqueprod.depestoque_codigo=:pDepto and produtos.status='ATIVO'"));
        // The real key is used here, not the stored one, because this branch is reached only with
        // a department of zero or more.
        source.ParamByName(QStringLiteral("pDepto")).SetAsInteger(department);
    }
    source.Open();
    TTransactionGuard guard(&db, QStringLiteral("preparação da conferência de estoque"));
    for (source.First(); !source.Eof(); source.Next()) {
        const int product = source.Fields(0)->AsInteger();
        const double current = source.Fields(1)->AsFloat(), deposit = source.Fields(2)->AsFloat();
        // An invalid value means that the query returned no row, so the product is not yet on this
        // day's sheet.
        const bool counted =
            db.QueryValue(QStringLiteral("select first 1 1 from cad_conferencia where conferencia_data=? and "
                                         "cod_produto=? and depestoque_codigo=?"),
                          {date, product, stored})
                .isValid();
        // The update leaves counted quantity, shortage and loss alone, so a count in progress
        // survives a refresh. A new row starts uncounted: current 10 and deposit 4 give a counted
        // quantity of 0, a difference of 10, current plus deposit of 14 and counted plus deposit
        // of 4.
        if (counted)
            db.ExecSQL(
                QStringLiteral(
                    "UPDATE CAD_CONFERENCIA SET CONFERENCIA_QTDEDEPOSITO=?, CONFERENCIA_QTDEATUAL=?, USUARIO_CODIGO=?, "
                    "CONFERENCIA_QTDEATUALDEP=? + CONFERENCIA_QTDEDEPOSITO, "
                    "CONFERENCIA_QTDECONFERIDADEP=CONFERENCIA_QTDECONFERIDA+CONFERENCIA_QTDEDEPOSITO "
                    "WHERE CONFERENCIA_DATA=? AND COD_PRODUTO=? AND DEPESTOQUE_CODIGO=?"),
                {deposit, current, userCode, current, date, product, stored});
        else
            db.ExecSQL(
                QStringLiteral(
                    "INSERT INTO CAD_CONFERENCIA (CONFERENCIA_DATA, COD_PRODUTO, CONFERENCIA_QTDEDEPOSITO, "
                    "CONFERENCIA_QTDECONFERIDA, CONFERENCIA_QTDEATUAL, CONFERENCIA_DIFERENCA, USUARIO_CODIGO, "
                    "DEPESTOQUE_CODIGO, CONFERENCIA_QTDEATUALDEP, CONFERENCIA_QTDECONFERIDADEP, CONFERENCIA_QTDEPERCA, "
                    "CONFERENCIA_QTDEFURO) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, 0)"),
                {date, product, deposit, current, current, userCode, stored, current + deposit, deposit});
    }
    guard.Commit();
}

// The small allowance absorbs binary rounding, as in 0.1 + 0.2 against 0.3. Current 10 and counted
// 7 leave 3 to explain, so shortage 2 with loss 1 passes and 2 with 2 does not. A count above the
// current quantity fails even with both at zero, since 0 is more than -2.
bool WithinDifference(double current, double counted, double shortage, double loss)
{
    return shortage + loss <= current - counted + 1e-9;
}

// Both quantities are changes to add, not new totals: a current quantity edited from 10 to 12
// arrives as 2. A null stock counts as 0. These are plain updates, so a product without a row in
// the department gets none here.
void PostStock(TDatabase& db, int department, int product, double currentDelta, double depositDelta)
{
    TTransactionGuard guard(&db, QStringLiteral("estoque da conferência"));
    // A zero change skips its statement, so editing only the counted quantity leaves both stock
    // tables untouched.
    if (currentDelta != 0)
        db.ExecSQL(QStringLiteral("UPDATE CAD_DEPESTOQUEPROD SET QT_ESTOQUE=coalesce(QT_ESTOQUE,0)+? "
                                  "WHERE CAD_DEPESTOQUEPROD.DEPESTOQUE_CODIGO=? AND CAD_DEPESTOQUEPROD.COD_PRODUTO=?"),
                   {currentDelta, StoredDepartment(department), product});
    if (depositDelta != 0)
        db.ExecSQL(QStringLiteral("update produtos set produtos.qt_estoque=coalesce(produtos.qt_estoque,0)+? where "
                                  "produtos.cod_produto=?"),
                   {depositDelta, product});
    guard.Commit();
}

bool ExportSheet(const QList<TSheetRow>& rows, TCountType type, const QString& path, QString* error)
{
    win::TWorkbook book;
    const QString titles[3] = {QStringLiteral("Qtde.Atual"), QStringLiteral("Qtde Depósito"),
                               QStringLiteral("Atual+Dep.")};
    // One index picks both the title of column 4 and the value below it, so the two cannot drift
    // apart; its order has to match the titles array.
    const int t = type == TCountType::Department ? 0 : type == TCountType::Deposit ? 1 : 2;
    const QStringList heading = {QStringLiteral("Código"),         QStringLiteral("Barras"),
                                 QStringLiteral("Produto"),        titles[t],
                                 QStringLiteral("Qtde.Perca"),     QStringLiteral("Qtde.Furo"),
                                 QStringLiteral("Qtde.Conferida"), QStringLiteral("Motivo Percas")};
    for (int c = 0; c < heading.size(); ++c) book.SetCell(1, c + 1, heading[c]);
    // Row 1 holds the headings and cells count from 1, so data starts at row 2.
    int r = 2;
    for (const TSheetRow& row : rows) {
        // For current 10 and deposit 4 the column shows 10, 4 or 14, depending on the type.
        const double value = t == 0 ? row.Current : t == 1 ? row.Deposit : row.Current + row.Deposit;
        book.SetCell(r, 1, row.Code);
        book.SetCell(r, 2, row.Barcode);
        book.SetCell(r, 3, row.Name);
        book.SetCell(r, 4, rtl::FormatFloat(QStringLiteral("0.##"), value));
        ++r;
    }
    // After the loop r is one past the last row written: three products leave it at 5 and the
    // borders end at row 4. Without products it is still 2, and only the heading is framed.
    book.SetBorders(r - 1, 8);
    book.AutoFit();
    return book.SaveToFile(path, error);
}

} // namespace cadEstoqueDeptoRules

namespace ER = cadEstoqueDeptoRules;

namespace {

// One grid column: the query field it shows, its title in UTF-8 and its width.
struct TCountGridColumn {
    const char* field;
    const char* title;
    int width;
};
// The order is part of the contract: the constructor addresses columns by position, such as 3 for
// the deposit and 4 for the current quantity. ReadSheet walks the same table to set formats and
// change handlers, so a column inserted in the middle shifts those indexes.
const TCountGridColumn kCountGrid[] = {
    {"CODIGO", "Código", 60},
    {"COD_BARRAS", "Barras", 110},
    {"NOME_PRODUTO", "Produto", 260},
    {"CONFERENCIA_QTDEDEPOSITO", "Qtde Depósito", 90},
    {"CONFERENCIA_QTDEATUAL", "Qtde.Atual", 80},
    {"CONFERENCIA_QTDECONFERIDA", "Qtd.Conferido", 90},
    {"CONFERENCIA_DIFERENCA", "Diferença", 80},
    {"CONFERENCIA_QTDEFURO", "Qtde.Furo", 80},
    {"CONFERENCIA_QTDEPERCA", "Qtde.Perca", 80},
    {"CONFERENCIA_QTDECONFERIDADEP", "Conferido+Dep", 96},
    {"CONFERENCIA_QTDEATUALDEP", "Atual+Dep.", 86},
};

} // namespace

// Falls back to the connection of dadosF when no db is given. Handlers on the query are set once
// here, while those on its fields wait for ReadSheet, which has the fields after opening.
TcadEstoqueDeptoF::TcadEstoqueDeptoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadEstoqueDeptoF"));
    SetCaption(QStringLiteral("Conferência de Estoque"));
    SetClientSize(1180, 680);
    cadEstoqueDeptoF = this;

    qryConferencia = new TQuery(db_);
    // The product's columns are expressions, so that the sheet's rows stay writable.
    qryConferencia->RequestLive = true;
    // The product lookups accept only active products, so a row whose product has since been
    // deactivated stays on the sheet with empty code, barcode and name.
    qryConferencia->SQL.Add(
        QStringLiteral("select cad_conferencia.*,"
                       " cast((select p.codigo from produtos p where p.cod_produto=cad_conferencia.cod_produto and "
                       "p.status='ATIVO') as integer) as CODIGO,"
                       " cast((select p.cod_barras from produtos p where p.cod_produto=cad_conferencia.cod_produto and "
                       "p.status='ATIVO') as varchar(30)) as COD_BARRAS,"
                       " cast((select p.nome_produto from produtos p where p.cod_produto=cad_conferencia.cod_produto "
                       "and p.status='ATIVO') as varchar(200)) as NOME_PRODUTO"
                       " from cad_conferencia where cad_conferencia.conferencia_data=:pData and "
                       "cad_conferencia.depestoque_codigo=:pDepto"
                       " order by 16, cad_conferencia.cod_produto"));
    dsConferencia = new TDataSource(qryConferencia);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 1164, 560);
    DBGrid1->SetDataSource(dsConferencia);
    for (const TCountGridColumn& c : kCountGrid)
        DBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
    // Column 3, the deposit quantity, starts locked and is opened by chkAlterarDeposito further
    // down.
    for (int c : {0, 1, 2, 3, 6, 10}) DBGrid1->Columns(c)->SetReadOnly(true);

    MonthCalendar1 = new TDateTimePicker(this);
    MonthCalendar1->SetBounds(8, 580, 130, 26);
    auto* lbl = new TLabel(this);
    lbl->SetCaption(QStringLiteral("Depto:"));
    lbl->SetBounds(150, 584, 50, 18);
    cbDepto = new TComboBox(this);
    cbDepto->SetName(QStringLiteral("cbDepto"));
    cbDepto->SetStyle(csDropDownList);
    cbDepto->SetBounds(200, 580, 220, 26);
    auto button = [this](const char* name, const QString& caption, int l, int w) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {l, 578, w, 30});
    };
    btnConferir = button("btnConferir", QStringLiteral("Conferir"), 428, 90);
    btnSomar = button("btnSomar", QStringLiteral("Somar"), 522, 90);
    rgTipo = new TRadioGroup(this);
    rgTipo->SetName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Tipo de Conferência "));
    rgTipo->SetBounds(618, 572, 250, 44);
    rgTipo->SetColumns(3);
    for (const char* i : {"Depto", "Depósito", "Ambos"}) rgTipo->Items().Add(QString::fromUtf8(i));
    rgTipo->SetItemIndex(0);
    chkAlterarDeposito = new TCheckBox(this);
    chkAlterarDeposito->SetName(QStringLiteral("chkAlterarDeposito"));
    chkAlterarDeposito->SetCaption(QStringLiteral("Permitir alterar Qtde Depósito"));
    chkAlterarDeposito->SetBounds(8, 620, 240, 22);
    btnExportar = button("btnExportar", QStringLiteral("Exportar p/ Conferência"), 876, 170);
    btnExportar->SetEnabled(false);
    btnLancarPerca = button("btnLancarPerca", QStringLiteral("Lancar Perca"), 1050, 120);
    // The loss document is made by the point-of-sale screen, when it is part of the program.
    btnLancarPerca->SetEnabled(bool(cadEstoqueDeptoHooks::LancarPerca()));
    btnLancarPerca->OnClick = [this](TObject*) {
        // The hook is looked up again at the click, because calling an empty std::function would
        // throw.
        if (!cadEstoqueDeptoHooks::LancarPerca()) return;
        cadEstoqueDeptoHooks::LancarPerca()(*this);
        DBGrid1->SetReadOnly(true);
        DBGrid1->Font().SetColor(clGray);
    };

    OnShow = [this](TObject* s) { FormShow(s); };
    btnConferir->OnClick = [this](TObject* s) { btnConferirClick(s); };
    // Both buttons run the same handler, so either one prepares and shows the sheet.
    btnSomar->OnClick = [this](TObject* s) { btnConferirClick(s); };
    btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
    chkAlterarDeposito->OnClick = [this](TObject*) {
        DBGrid1->Columns(3)->SetReadOnly(!chkAlterarDeposito->Checked());
        DBGrid1->Columns(3)->SetColor(chkAlterarDeposito->Checked() ? clMoneyGreen : clWindow);
    };
    DBGrid1->Columns(4)->SetColor(clMoneyGreen);
    // These two values are the baseline of the edit: FieldChanged balances the deposit against
    // them and AfterPost turns them into the stock change.
    qryConferencia->AfterEdit = [this](TDataSet* d) {
        currentAtEdit_ = d->FieldByName(QStringLiteral("CONFERENCIA_QTDEATUAL"))->AsFloat();
        depositAtEdit_ = d->FieldByName(QStringLiteral("CONFERENCIA_QTDEDEPOSITO"))->AsFloat();
    };
    // Derives the stored totals from what was typed: current 10, counted 7 and deposit 4 give a
    // difference of 3, current plus deposit of 14 and counted plus deposit of 11. FieldChanged has
    // no branch for these three fields, so writing them sets off no further check.
    qryConferencia->BeforePost = [](TDataSet* d) {
        auto v = [d](const char* f) { return d->FieldByName(QLatin1String(f))->AsFloat(); };
        d->FieldByName(QStringLiteral("CONFERENCIA_DIFERENCA"))
            ->SetAsFloat(v("CONFERENCIA_QTDEATUAL") - v("CONFERENCIA_QTDECONFERIDA"));
        d->FieldByName(QStringLiteral("CONFERENCIA_QTDEATUALDEP"))
            ->SetAsFloat(v("CONFERENCIA_QTDEATUAL") + v("CONFERENCIA_QTDEDEPOSITO"));
        d->FieldByName(QStringLiteral("CONFERENCIA_QTDECONFERIDADEP"))
            ->SetAsFloat(v("CONFERENCIA_QTDECONFERIDA") + v("CONFERENCIA_QTDEDEPOSITO"));
    };
    qryConferencia->AfterPost = [this](TDataSet* d) {
        const double current = d->FieldByName(QStringLiteral("CONFERENCIA_QTDEATUAL"))->AsFloat();
        const double deposit = d->FieldByName(QStringLiteral("CONFERENCIA_QTDEDEPOSITO"))->AsFloat();
        ER::PostStock(*db_, d->FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"))->AsInteger(),
                      d->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(), current - currentAtEdit_,
                      deposit - depositAtEdit_);
        // The posted values become the new baseline; otherwise a second post without a fresh
        // AfterEdit would add the same change to the stock again.
        currentAtEdit_ = current;
        depositAtEdit_ = deposit;
    };
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TCanvas* canvas = DBGrid1->Canvas();
        // Without an open, filled query there are no field values to read for the colours below.
        if (!canvas || !column || !qryConferencia->Active() || qryConferencia->IsEmpty()) return;
        auto v = [this](const char* f) { return qryConferencia->FieldByName(QLatin1String(f))->AsFloat(); };
        const double diff = v("CONFERENCIA_DIFERENCA"),
                     explained = v("CONFERENCIA_QTDEFURO") + v("CONFERENCIA_QTDEPERCA");
        const QString f = column->FieldName();
        // The selected cell keeps its own colours. With a difference of 3, shortage 2 and loss 0,
        // the counted cell turns yellow and the shortage and loss cells green; once the loss is 1,
        // the difference is explained and these three lose their colour.
        if (!(state & gdSelected)) {
            if (f == QLatin1String("CONFERENCIA_QTDECONFERIDA") && diff != explained)
                canvas->Brush().SetColor(clYellow);
            else if ((f == QLatin1String("CONFERENCIA_QTDEFURO") || f == QLatin1String("CONFERENCIA_QTDEPERCA")) &&
                     diff > 0 && diff != explained)
                canvas->Brush().SetColor(clMoneyGreen);
            else if (f == QLatin1String("CONFERENCIA_QTDEATUAL") ||
                     (f == QLatin1String("CONFERENCIA_QTDEDEPOSITO") && chkAlterarDeposito->Checked()))
                canvas->Brush().SetColor(clMoneyGreen);
        }
        DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    // Kept as a replaceable member: btnExportarClick calls whatever is set here and skips the
    // opening when it is empty.
    OpenWorkbook = [](const QString& path) { return win::ShellExecute(QStringLiteral("open"), path); };
    DoCreate();
}

TcadEstoqueDeptoF::~TcadEstoqueDeptoF()
{
    // The order matters: the grid lets go of the data source first, then the source goes, and last
    // the query that it was built on.
    DBGrid1->SetDataSource(nullptr);
    delete dsConferencia;
    delete qryConferencia;
    if (cadEstoqueDeptoF == this) cadEstoqueDeptoF = nullptr;
}

void TcadEstoqueDeptoF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    // A code set by the caller before the form is shown is kept; only the -1 default is replaced.
    if (UserCode < 0) UserCode = dadosF ? dadosF->UserCode : 0;
    MonthCalendar1->SetDate(rtl::Date());
    cbDepto->Items().Clear();
    departments_ = {-1};
    cbDepto->Items().Add(QStringLiteral("TODOS"));
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select depestoque_codigo,depestoque_descricao from cad_depestoque order by 2"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        departments_ << q.Fields(0)->AsInteger();
        cbDepto->Items().Add(q.Fields(1)->AsString());
    }
    // Nothing is preselected, so ChosenDepartment gives 0 and btnConferirClick does nothing until
    // the user picks an entry.
    cbDepto->SetItemIndex(-1);
}

int TcadEstoqueDeptoF::ChosenDepartment() const
{
    const int i = cbDepto->ItemIndex();
    // The range check also covers the -1 index of an empty selection, which would otherwise read
    // outside the list.
    return i >= 0 && i < departments_.size() ? departments_[i] : 0;
}

// Reopens the query for the chosen date and department, without writing any rows; PrepareSheet has
// to run first for a day that has none.
void TcadEstoqueDeptoF::ReadSheet()
{
    qryConferencia->Close();
    qryConferencia->ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::DateOf(MonthCalendar1->Date()));
    qryConferencia->ParamByName(QStringLiteral("pDepto")).SetAsInteger(ER::StoredDepartment(ChosenDepartment()));
    qryConferencia->Open();
    for (const TCountGridColumn& c : kCountGrid) {
        TField* f = qryConferencia->FindField(QLatin1String(c.field));
        if (!f) continue;
        // The prefix picks out the quantity fields; code, barcode and name keep their plain
        // display.
        if (QLatin1String(c.field).startsWith(QLatin1String("CONFERENCIA_")))
            f->DisplayFormat = QStringLiteral("###,###,##0.00");
        f->OnChange = [this](TField* changed) { FieldChanged(changed); };
    }
    // An empty sheet has nothing to export, so the button follows the result of each read.
    btnExportar->SetEnabled(!qryConferencia->IsEmpty());
}

// Checks a typed value against the rest of the row. Shortage and loss together may not exceed the
// difference, and a new current quantity must still leave room for both. A value that fails drops
// the edit; a current quantity that passes moves its change to the deposit.
void TcadEstoqueDeptoF::FieldChanged(TField* field)
{
    // Set while this method writes the deposit itself, so that the change it causes does not come
    // back in here.
    if (adjusting_) return;
    auto v = [this](const char* f) { return qryConferencia->FieldByName(QLatin1String(f))->AsFloat(); };
    const QString name = field->FieldName();
    bool broken = false;
    if (name == QLatin1String("CONFERENCIA_QTDEFURO") || name == QLatin1String("CONFERENCIA_QTDEPERCA"))
        broken = v("CONFERENCIA_QTDEFURO") + v("CONFERENCIA_QTDEPERCA") > v("CONFERENCIA_DIFERENCA") + 1e-9;
    else if (name == QLatin1String("CONFERENCIA_QTDEATUAL"))
        broken = !ER::WithinDifference(v("CONFERENCIA_QTDEATUAL"), v("CONFERENCIA_QTDECONFERIDA"),
                                       v("CONFERENCIA_QTDEFURO"), v("CONFERENCIA_QTDEPERCA"));
    if (broken) {
        // The whole pending change of the row goes, without a message.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (qryConferencia->State() == dsEdit) qryConferencia->Cancel();
            },
            Qt::QueuedConnection);
        return;
    }
    if (name == QLatin1String("CONFERENCIA_QTDEATUAL")) {
        adjusting_ = true;
        // Keeps the sum of both quantities as it was when the edit began: from current 10 and
        // deposit 5, typing 12 sets the deposit to 3. AfterPost then adds 2 to the department and
        // takes 2 from the deposit. Counting from the baseline means that retyping the value does
        // not add up.
        qryConferencia->FieldByName(QStringLiteral("CONFERENCIA_QTDEDEPOSITO"))
            ->SetAsFloat(depositAtEdit_ + currentAtEdit_ - v("CONFERENCIA_QTDEATUAL"));
        adjusting_ = false;
    }
}

void TcadEstoqueDeptoF::btnConferirClick(TObject*)
{
    const int department = ChosenDepartment();
    // Zero means that no entry is chosen, so there is no sheet to prepare.
    if (department == 0) return;
    ER::PrepareSheet(*db_, rtl::DateTimeToQDate(MonthCalendar1->Date()), department, UserCode);
    ReadSheet();
}

bool TcadEstoqueDeptoF::ExportTo(const QString& path)
{
    // A pending edit is posted first, so the workbook shows it. This runs the post handlers as
    // well and so can change the stock.
    if (qryConferencia->State() == dsEdit) qryConferencia->Post();
    QList<ER::TSheetRow> rows;
    // The loop moves the cursor of the query behind the grid; the record number brings the user
    // back to the same row.
    const int at = qryConferencia->RecNo();
    for (qryConferencia->First(); !qryConferencia->Eof(); qryConferencia->Next()) {
        auto text = [this](const char* f) { return qryConferencia->FieldByName(QLatin1String(f))->AsString(); };
        auto v = [this](const char* f) { return qryConferencia->FieldByName(QLatin1String(f))->AsFloat(); };
        // The values fill TSheetRow by position, so the deposit has to come before the current
        // quantity.
        rows.append({text("CODIGO"), text("COD_BARRAS"), text("NOME_PRODUTO"), v("CONFERENCIA_QTDEDEPOSITO"),
                     v("CONFERENCIA_QTDEATUAL"), v("CONFERENCIA_QTDEATUALDEP")});
    }
    qryConferencia->SetRecNo(at);
    // Any index other than 1 or 2, including no selection, counts as the department type.
    const ER::TCountType type = rgTipo->ItemIndex() == 1   ? ER::TCountType::Deposit
                                : rgTipo->ItemIndex() == 2 ? ER::TCountType::Both
                                                           : ER::TCountType::Department;
    QString error;
    if (!ER::ExportSheet(rows, type, path, &error)) {
        MessageDlg(error, mtError, {mbOK});
        return false;
    }
    return true;
}

void TcadEstoqueDeptoF::btnExportarClick(TObject*)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("conferencia_%1.xlsx").arg(QDateTime::currentMSecsSinceEpoch()));
    if (ExportTo(path) && OpenWorkbook) OpenWorkbook(path);
}
