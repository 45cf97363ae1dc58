/*
 * Lists, corrects and prints the fuel book in one form. Listar checks the typed period, has the
 * book rules rebuild the chosen nozzle's lines and opens the grid's query, whose SQL is assembled
 * at that moment from the chooser, the stored period and the print flag. A cell edit is not posted
 * by the grid: it is caught, handed to a deferred call, written by the rules, and the grid is read
 * again. Printing reopens the query in day order, fills the shared Book record and runs three
 * reports as one composite, first to count sheets and then to show them.
 */
#include "fiscal/books/fuel/cadLMCU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/fuel/relLMCAberturaU.h"
#include "fiscal/books/fuel/relLMCDetalheU.h"
#include "fiscal/books/fuel/relLMCEnceramentoU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QTimer>

// Reset to null by the destructor when it still points at the form being destroyed.
TcadLMCF* cadLMCF = nullptr;

namespace {

// The position is the value passed to PeriodOf: 0 for the first entry, then the month number, so
// MARÇO is 3. FormPaint relies on the same match when it selects today's month.
const char* const kMonths[] = {"TODOS", "JANEIRO", "FEVEREIRO", "MARÇO",   "ABRIL",    "MAIO",    "JUNHO",
                               "JULHO", "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const QString kMoney = QStringLiteral("###,###,##0.00");

// Ends in a space because BeforeOpen appends the WHERE clause directly. The names must match the
// fields added to qryLMC in the constructor.
const QString kColumns = QStringLiteral(
    "SELECT LMC_CODIGO, LMC_DIA, BICOS_CODIGO, TANQUES_CODIGO, COD_PRODUTO, LMC_ABERTURA, LMC_FECHAMENTO, "
    "LMC_AFERICOES, LMC_TOTAL_LITROS, LMC_TOTAL_VALOR, LMC_VL_LITRO FROM CAD_LMC ");

// Decides three things at once: which grid columns accept typing, which are shaded silver, and
// which changes dsLMCDataChange passes on. A field added here also needs its own branch in
// ApplyChange, whose last branch takes whatever is left as aferições.
bool Editable(const QString& field)
{
    return field == QLatin1String("LMC_FECHAMENTO") || field == QLatin1String("LMC_AFERICOES") ||
           field == QLatin1String("LMC_VL_LITRO") || field == QLatin1String("LMC_TOTAL_VALOR");
}

} // namespace

// Without a database argument the form uses the one of dadosF, which must then already exist.
TcadLMCF::TcadLMCF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadLMCF"));
    SetCaption(QStringLiteral("LMC"));
    SetClientSize(1000, 600);
    SetPosition(poScreenCenter);

    vcl::TLabels label(this, 16);
    label(QStringLiteral("Produto"), 10, 10, 60);
    suiComboBox4 = new TComboBox(this);
    suiComboBox4->SetName(QStringLiteral("suiComboBox4"));
    suiComboBox4->SetStyle(csDropDownList);
    suiComboBox4->SetBounds(10, 28, 300, 24);
    label(QStringLiteral("Período:"), 320, 10, 60);
    suiMaskEdit1 = vcl::Make<TFlatEdit>(this, QStringLiteral("suiMaskEdit1"), {320, 28, 100, 24});
    suiMaskEdit1->SetMirav_Tipo(Tmiravtipo::Data);
    label(QStringLiteral("à"), 424, 32, 12);
    suiMaskEdit2 = vcl::Make<TFlatEdit>(this, QStringLiteral("suiMaskEdit2"), {440, 28, 100, 24});
    suiMaskEdit2->SetMirav_Tipo(Tmiravtipo::Data);
    label(QStringLiteral("Mês"), 550, 10, 60);
    suiComboBox1 = new TComboBox(this);
    suiComboBox1->SetName(QStringLiteral("suiComboBox1"));
    suiComboBox1->SetStyle(csDropDownList);
    suiComboBox1->SetBounds(550, 28, 140, 24);
    for (const char* m : kMonths) suiComboBox1->Items().Add(QString::fromUtf8(m));
    label(QStringLiteral("Ano"), 700, 10, 60);
    suiComboBox2 = new TComboBox(this);
    suiComboBox2->SetName(QStringLiteral("suiComboBox2"));
    suiComboBox2->SetStyle(csDropDown);
    suiComboBox2->SetBounds(700, 28, 90, 24);
    FlatButton1 = vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("Listar"), {810, 22, 120, 32});

    // Stays open for the life of the form: the grid's NOME_PRODUTO lookup and ProductName both
    // read from it.
    qryProdutos = new TQuery(db_);
    qryProdutos->SQL.Add(QStringLiteral("SELECT COD_PRODUTO, NOME_PRODUTO AS DESCRICAO FROM PRODUTOS WHERE STATUS = "
                                        "'ATIVO' AND GERA_LMC = 'S'"));
    qryProdutos->Open();
    qryLMC = new TQuery(db_);
    qryLMC->Name = QStringLiteral("qryLMC");
    for (const char* f : {"LMC_CODIGO", "LMC_DIA", "BICOS_CODIGO", "TANQUES_CODIGO", "COD_PRODUTO", "LMC_ABERTURA",
                          "LMC_FECHAMENTO", "LMC_AFERICOES", "LMC_TOTAL_LITROS", "LMC_TOTAL_VALOR", "LMC_VL_LITRO"})
        qryLMC->AddField(QLatin1String(f));
    qryLMC->AddLookupField(QStringLiteral("NOME_PRODUTO"), qryProdutos, QStringLiteral("COD_PRODUTO"),
                           QStringLiteral("COD_PRODUTO"), QStringLiteral("DESCRICAO"), ftString, 150);
    for (const char* f : {"LMC_TOTAL_VALOR", "LMC_VL_LITRO"})
        qryLMC->FieldByName(QLatin1String(f))->DisplayFormat = kMoney;
    // The grid edits its cells; each change is written by the book's corrections (dsLMCDataChange).
    qryLMC->RequestLive = true;
    // Runs at each open, so a change of chooser or print flag reaches the rows only through
    // OpenGrid. The nozzle is read from the chooser now, while the days are those stored by the
    // last Listar.
    qryLMC->BeforeOpen = [this](TDataSet*) {
        const bool one = cadLMCRules::NozzleOfItem(suiComboBox4->Text()).has_value();
        qryLMC->SQL.Clear();
        qryLMC->SQL.Add(kColumns +
                        (one ? QStringLiteral("WHERE BICOS_CODIGO = :pBico AND ") : QStringLiteral("WHERE ")) +
                        QStringLiteral("LMC_DIA >= :pInicio AND LMC_DIA < :pFim ") +
                        (Printing ? QStringLiteral("ORDER BY LMC_DIA, BICOS_CODIGO")
                                  : QStringLiteral("ORDER BY BICOS_CODIGO, LMC_DIA")));
        if (one)
            qryLMC->ParamByName(QStringLiteral("pBico")).SetAsInteger(*cadLMCRules::NozzleOfItem(suiComboBox4->Text()));
        qryLMC->ParamByName(QStringLiteral("pInicio")).SetValue(first_);
        // The end is exclusive: a period ending on 31/01 asks for days before 01/02, which keeps
        // rows of the last day even if their value carries a time.
        qryLMC->ParamByName(QStringLiteral("pFim")).SetValue(last_.addDays(1));
    };
    dsLMC = new TDataSource(qryLMC);
    suiDBGrid2 = new TDBGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(10, 64, 980, 460);
    suiDBGrid2->SetDataSource(dsLMC);
    // Tab leaves the grid for "Visualizar LMC" (Listar ends in it); the arrows walk its cells.
    suiDBGrid2->SetOptions(suiDBGrid2->Options() & ~dgTabs);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {{"LMC_DIA", "Data", 90},
                   {"TANQUES_CODIGO", "Tanque", 60},
                   {"BICOS_CODIGO", "Bico", 50},
                   {"NOME_PRODUTO", "Produto", 220},
                   {"LMC_FECHAMENTO", "Fechamento", 90},
                   {"LMC_ABERTURA", "Abertura", 90},
                   {"LMC_AFERICOES", "Aferições", 80},
                   {"LMC_TOTAL_LITROS", "Vendas (L)", 90},
                   {"LMC_VL_LITRO", "Vlr.Litro", 80},
                   {"LMC_TOTAL_VALOR", "Vendas (R$)", 100}};
    for (const auto& c : columns) {
        TColumn* col = suiDBGrid2->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), c.width);
        col->SetReadOnly(!Editable(QLatin1String(c.field)));
    }
    // The selection colours are set after the silver, so a selected cell is black with white text
    // even in an editable column.
    suiDBGrid2->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid2->Canvas();
        if (canvas && column && Editable(column->FieldName())) canvas->Brush().SetColor(clSilver);
        if (canvas && (state & gdSelected)) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        }
        suiDBGrid2->DefaultDrawColumnCell(rect, dataCol, column, state);
    };

    label(QStringLiteral("Nº Ordem:"), 10, 540, 70);
    FlatEdit1 = vcl::Make<TFlatEdit>(this, QStringLiteral("FlatEdit1"), {80, 536, 80, 24});
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit1->SetMirav_Casasdecimais(0);
    FlatEdit1->SetText(QStringLiteral("1"));
    label(QStringLiteral("Nº Folha:"), 180, 540, 70);
    FlatEdit2 = vcl::Make<TFlatEdit>(this, QStringLiteral("FlatEdit2"), {250, 536, 80, 24});
    FlatEdit2->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit2->SetMirav_Casasdecimais(0);
    FlatEdit2->SetText(QStringLiteral("1"));
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Visualizar LMC"), {810, 532, 180, 32});

    suiComboBox1->OnChange = [this](TObject*) { suiComboBox1Change(); };
    suiComboBox4->OnChange = [this](TObject*) { SetPeriod(); };
    // A typed end day returns to the month's last; the same day rewritten as the field is left
    // (its year in two digits) keeps the typed start day.
    suiMaskEdit2->OnChange = [this](TObject*) {
        // SetPeriod writes this field itself; the flag keeps that write from starting another
        // round.
        if (settingPeriod_) return;
        bool ok = false;
        const int year = suiComboBox2->Text().trimmed().toInt(&ok);
        const std::optional<QDate> end = cadLMCRules::DayOf(suiMaskEdit2->Text());
        // With FEVEREIRO and 2024, an end of 29/02/2024 returns here and leaves the start day
        // alone, while 15/02/2024 goes on to SetPeriod, which rewrites both days.
        if (ok && end && *end == cadLMCRules::PeriodOf(std::max(0, suiComboBox1->ItemIndex()), year).Last) return;
        SetPeriod();
    };
    for (TComboBox* c : {suiComboBox4, suiComboBox1, suiComboBox2})
        c->OnKeyPress = [this, c](TObject*, QChar& k) { ChooserKeyPress(c, k); };
    FlatButton1->OnClick = [this](TObject*) { FlatButton1Click(); };
    FlatButton2->OnClick = [this](TObject*) { FlatButton2Click(); };
    dsLMC->OnDataChange = [this](TDataSource*, TField* f) { dsLMCDataChange(f); };
    OnPaint = [this](TObject*) { FormPaint(); };
    DoCreate();
}

// Takes the links apart before the objects. The change handler and the grid let go of dsLMC first,
// then the source goes before the query it reads, and qryLMC before qryProdutos, which its lookup
// field refers to.
TcadLMCF::~TcadLMCF()
{
    if (cadLMCF == this) cadLMCF = nullptr;
    dsLMC->OnDataChange = nullptr;
    suiDBGrid2->SetDataSource(nullptr);
    delete dsLMC;
    delete qryLMC;
    delete qryProdutos;
}

// Fills the choosers on the first paint and does nothing on later ones, so repainting cannot undo
// the user's choices. The years run from two before today to two after, which puts the current one
// at index 2: in 2024 the list is 2022 to 2026. SetPeriod comes last because it reads both the
// month and the year.
void TcadLMCF::FormPaint()
{
    if (painted_) return;
    painted_ = true;
    const QDate today = Today ? Today() : QDate::currentDate();
    suiComboBox2->Items().Clear();
    for (int y = today.year() - 2; y <= today.year() + 2; ++y) suiComboBox2->Items().Add(QString::number(y));
    suiComboBox2->SetItemIndex(2);
    suiComboBox1->SetItemIndex(today.month());
    suiComboBox4->Items().Clear();
    for (const QString& item : cadLMCRules::NozzleItems(*db_)) suiComboBox4->Items().Add(item);
    suiComboBox4->SetItemIndex(0);
    SetPeriod();
}

void TcadLMCF::SetPeriod()
{
    bool ok = false;
    const int year = suiComboBox2->Text().trimmed().toInt(&ok);
    if (!ok || year < 1900 || year > 9999) return;
    const cadLMCRules::TPeriod p = cadLMCRules::PeriodOf(std::max(0, suiComboBox1->ItemIndex()), year);
    settingPeriod_ = true;
    suiMaskEdit1->SetText(p.First.toString(QStringLiteral("dd/MM/yyyy")));
    suiMaskEdit2->SetText(p.Last.toString(QStringLiteral("dd/MM/yyyy")));
    settingPeriod_ = false;
}

void TcadLMCF::suiComboBox1Change() { SetPeriod(); }

// Enter walks forward from nozzle to month to year to the start date; Escape walks back, and from
// the nozzle chooser goes to Listar. The key is cleared so that it is not processed further, and
// other keys pass untouched.
void TcadLMCF::ChooserKeyPress(TComboBox* chooser, QChar& Key)
{
    const bool enter = Key == QChar(13), escape = Key == QChar(27);
    if (!enter && !escape) return;
    Key = QChar();
    QWidget* next = nullptr;
    if (chooser == suiComboBox4) next = enter ? static_cast<QWidget*>(suiComboBox1) : FlatButton1;
    else if (chooser == suiComboBox1) next = enter ? static_cast<QWidget*>(suiComboBox2) : suiComboBox4;
    else next = enter ? static_cast<QWidget*>(suiMaskEdit1) : suiComboBox1;
    next->setFocus();
}

// Fills first and last only when both entries are valid days, so on false the caller's variables
// are unchanged. The start is checked first and one message at most appears; tell set to false
// keeps it silent.
bool TcadLMCF::Period(QDate& first, QDate& last, bool tell)
{
    const std::optional<QDate> a = cadLMCRules::DayOf(suiMaskEdit1->Text());
    if (!a) {
        if (tell) MessageDlg(QStringLiteral("Data inicial inválida!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return false;
    }
    const std::optional<QDate> b = cadLMCRules::DayOf(suiMaskEdit2->Text());
    if (!b) {
        if (tell) MessageDlg(QStringLiteral("Data final inválida!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return false;
    }
    first = *a;
    last = *b;
    return true;
}

// Closing first is what makes BeforeOpen run again and rebuild the SQL. The current row is lost,
// so a caller that needs it must locate it afterwards.
void TcadLMCF::OpenGrid()
{
    qryLMC->Close();
    qryLMC->Open();
}

void TcadLMCF::FlatButton1Click()
{
    QDate first, last;
    if (!Period(first, last, true)) return;
    first_ = first;
    last_ = last;
    if (const std::optional<int> nozzle = cadLMCRules::NozzleOfItem(suiComboBox4->Text()))
        cadLMCRules::BuildLines(*db_, *nozzle, first, last);
    OpenGrid();
    suiDBGrid2->SetFocus();
}

// Lets through only a change of an editable field while the row is being edited, not the notices
// without a field or those raised by ApplyChange itself. Code, name and value are copied because
// the row may have moved on when the deferred call runs; tied to this form, the call is dropped if
// the form is destroyed first.
void TcadLMCF::dsLMCDataChange(TField* field)
{
    if (suspended_ || !field || !Editable(field->FieldName())) return;
    if (qryLMC->State() != dsEdit && qryLMC->State() != dsInsert) return;
    const int code = qryLMC->FieldByName(QStringLiteral("LMC_CODIGO"))->AsInteger();
    const QString name = field->FieldName();
    const QVariant value = field->Value();
    // The grid is read again once the cell's own edit has finished.
    QTimer::singleShot(0, this, [this, code, name, value] { ApplyChange(code, name, value); });
}

// Cancels the dataset's pending edit so the rules do the writing, with suspended_ set so that the
// cancel and the reopening are not taken for new edits. An emptied cell counts as zero.
void TcadLMCF::ApplyChange(int code, const QString& field, const QVariant& value)
{
    suspended_ = true;
    if (qryLMC->Active() && (qryLMC->State() == dsEdit || qryLMC->State() == dsInsert)) qryLMC->Cancel();
    // ChangeClosing takes closing and aferições together, so the one not edited comes from the
    // stored line. A closing typed as 1500.6 is rounded to 1501 and sent with the stored
    // aferições.
    const cadLMCRules::TLine line = cadLMCRules::LineOf(*db_, code);
    const double v = value.isNull() ? 0.0 : value.toDouble();
    if (field == QLatin1String("LMC_VL_LITRO")) cadLMCRules::ChangePrice(*db_, code, rtl::Currency(v));
    else if (field == QLatin1String("LMC_TOTAL_VALOR")) cadLMCRules::ChangeValue(*db_, code, rtl::Currency(v));
    else if (field == QLatin1String("LMC_FECHAMENTO"))
        cadLMCRules::ChangeClosing(*db_, code, int(std::llround(v)), line.Afericoes);
    else cadLMCRules::ChangeClosing(*db_, code, line.Closing, v);
    // The whole grid is read again because a new closing also moves later lines of the nozzle;
    // Locate then returns to the edited row.
    OpenGrid();
    qryLMC->Locate(QStringLiteral("LMC_CODIGO"), code);
    suspended_ = false;
}

// Gives an empty name for a code missing from qryProdutos, for example a product that was no
// longer active when the form was created.
QString TcadLMCF::ProductName(int product) const
{
    const QVariant v = qryProdutos->Lookup(QStringLiteral("COD_PRODUTO"), product, QStringLiteral("DESCRICAO"));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Reads the lines afresh in day order instead of walking the grid's rows. Until the grid has been
// listed there is no period, so the list is empty.
QList<cadLMCRules::TLine> TcadLMCF::PrintLines() const
{
    if (!qryLMC->Active()) return {};
    return cadLMCRules::Lines(*db_, cadLMCRules::NozzleOfItem(suiComboBox4->Text()), first_, last_, true);
}

void TcadLMCF::FlatButton2Click()
{
    FlatButton2->SetEnabled(false);
    Printing = true;
    // Undoes the print state on each way out, including the early return and an exception.
    // Printing is cleared before OpenGrid because the query takes its order from it. Being
    // declared before the reports, it runs after they are destroyed.
    struct TRestore {
        TcadLMCF& f;
        ~TRestore()
        {
            f.Printing = false;
            if (f.qryLMC->Active()) f.OpenGrid();
            f.FlatButton2->SetEnabled(true);
        }
    } restore{*this};
    if (qryLMC->Active()) OpenGrid();
    Book.Database = db_;
    Book.OrderNumber = FlatEdit1->Text();
    Book.FirstSheet = FlatEdit2->Text();
    Book.Lines = [this] { return PrintLines(); };
    Book.ProductName = [this](int product) { return ProductName(product); };
    Book.Today = Today;
    // Numbering starts at the typed sheet: "5" gives 5, and an entry that is not an integer gives
    // 1.
    Book.SheetCounter = cadLMCRules::FirstSheet(Book.FirstSheet);
    TrelLMCAberturaF opening(Book);
    TrelLMCDetalheF days(Book);
    TrelLMCEnceramentoF closing(Book);
    // Holds plain pointers into the three report forms, which are declared before it and so
    // outlive it. The list order is the book's order: opening term, daily pages, closing term.
    TQRCompositeReport book;
    book.ReportTitle = QStringLiteral("Livro de Movimentação de Combustíveis (L.M.C.)");
    book.Reports = {opening.QuickRep1.get(), days.QuickRep1.get(), closing.QuickRep1.get()};
    // Cleared before each of the two passes, so that values added up while preparing do not carry
    // into the preview.
    Book.RunningValue = rtl::Currency();
    if (!book.Prepare()) {
        MessageDlg(book.ErrorText(), mtError, {mbOK});
        return;
    }
    // The last sheet is known only once the book has been laid out, so the count reached by
    // Prepare is stored before Preview produces the pages shown.
    Book.LastSheet = Book.SheetCounter;
    Book.RunningValue = rtl::Currency();
    if (!book.Preview()) MessageDlg(book.ErrorText(), mtError, {mbOK});
}
