/*
 * Runs a calculator form with an adding machine on one tab and powers, averages, dates, times and
 * a stopwatch on the other. The operators of the adding machine meet in Operacao, which hands the
 * entry text to Tape and redraws the history from Tape.Lines; Tape holds the state, the rich edit
 * only its picture. The date and time tabs let the index chosen in a list decide which fields are
 * visible and which calculation is made. The present time is read through ClockNow, so a clock
 * given to SetClock governs the form's readings. FormShow starts two timers and FormClose stops
 * all three.
 */
#include "core/controls/UCalculadora.h"

#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace calculadora;

namespace {

// A static inside the function exists by its first use, whatever the order of start-up elsewhere.
// It is shared by all calculator forms and stays empty until SetClock fills it.
TcadCalculadoraF::TClock& CalcClock()
{
    static TcadCalculadoraF::TClock clock;
    return clock;
}

TButton* CalcButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width = 44,
                    const QString& hint = QString())
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(left, top, width, 34);
    if (!hint.isEmpty()) b->SetHint(hint);
    b->SetTabStop(false);
    return b;
}

TLabel* CalcLabel(QWidget* parent, const QString& caption, int left, int top)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetLeft(left);
    l->SetTop(top);
    return l;
}

TSpinEdit* CalcSpin(QWidget* parent, const QString& name, int left, int top, int minimum, int maximum)
{
    auto* s = new TSpinEdit(parent);
    s->SetName(name);
    s->SetMinValue(minimum);
    s->SetMaxValue(maximum);
    s->SetBounds(left, top, 110, 24);
    return s;
}

} // namespace

void TcadCalculadoraF::SetClock(TClock clock) { CalcClock() = std::move(clock); }

// CalcClock() gives the stored function and the second pair of parentheses calls it. Calling an
// empty std::function would throw, so the system time stands in when no clock has been set.
rtl::TDateTime TcadCalculadoraF::ClockNow() { return CalcClock() ? CalcClock()() : rtl::Now(); }

// Returns the slot itself by reference, so that a caller can assign the function that selects the
// printer. The slot is shared by all calculator forms and starts empty.
std::function<void()>& TcadCalculadoraF::SelectPrinter()
{
    static std::function<void()> select;
    return select;
}

TcadCalculadoraF::TcadCalculadoraF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadCalculadoraF"));
    SetCaption(QStringLiteral("Calculadora"));
    SetClientSize(576, 434);
    SetPosition(poScreenCenter);
    // Lets the form see the operator keys, Delete, Escape and Enter before the focused field,
    // which FormKeyDown depends on.
    SetKeyPreview(true);

    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(0, 0, 576, 410);
    TabCalculadora = new TTabSheet(PageControl1);
    TabCalculadora->SetCaption(QStringLiteral("Calculadora"));
    TabEspeciais = new TTabSheet(PageControl1);
    TabEspeciais->SetCaption(QStringLiteral("Calculos Especiais"));

    // ---- The adding machine.
    QWidget* c = TabCalculadora;
    edtResultado = new TRichEdit(c);
    edtResultado->SetName(QStringLiteral("edtResultado"));
    edtResultado->SetHint(QStringLiteral("Histórico das operações"));
    edtResultado->SetBounds(6, 6, 300, 300);
    edtResultado->SetReadOnly(true);
    edtResultado->SetColor(TColor(0xF0CAA6)); // sky blue
    edtResultado->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtResultado->setLineWrapMode(QTextEdit::NoWrap);
    {
        QFont f(fonts::Family(QStringLiteral("Courier New")));
        // ShowTape gives its lines the same 33 pixels, so the two have to be changed together.
        f.setPixelSize(33);
        f.setBold(true);
        edtResultado->document()->setDefaultFont(f);
    }
    edtResultado->SetTabStop(false);
    pnlVl_Final = new TPanel(c);
    pnlVl_Final->SetName(QStringLiteral("pnlVl_Final"));
    pnlVl_Final->SetBounds(6, 312, 300, 40);
    pnlVl_Final->SetAlignment(taRightJustify);
    Edit1 = new TEdit(c);
    Edit1->SetName(QStringLiteral("Edit1"));
    Edit1->SetHint(QStringLiteral("Valor para operações"));
    Edit1->SetBounds(316, 6, 246, 28);
    CalcLabel(c, QStringLiteral("Casas decimais:"), 316, 44);
    txtCasas_Decimais = CalcSpin(c, QStringLiteral("txtCasas_Decimais"), 420, 40, 0, 10);
    // OnChange is not connected yet, so this value does not reach Tape through the handler;
    // FormShow gives Tape a mask with two decimals to match.
    txtCasas_Decimais->SetValue(2);
    txtCasas_Decimais->SetBounds(420, 40, 60, 24);
    // The string is the keypad read row by row, three to a row. The 6 comes at i = 5, so its left
    // is 316 + 2 * 48 = 412 and its top 74 + 38 = 112. The 0 comes at i = 9 and opens the fourth
    // row at top 188, where the comma stands beside it. The buttons are stored by digit and not by
    // position, so btnDigito[6] is the 6.
    const char* const digits = "7894561230";
    for (int i = 0; i < 10; ++i) {
        const int d = digits[i] - '0';
        btnDigito[d] =
            CalcButton(c, QStringLiteral("btn%1").arg(d), QString::number(d), 316 + (i % 3) * 48, 74 + (i / 3) * 38);
    }
    btnVirgula = CalcButton(c, QStringLiteral("btnVirgula"), QStringLiteral(","), 364, 188);
    btnSoma =
        CalcButton(c, QStringLiteral("btnSoma"), QStringLiteral("+"), 462, 74, 44, QStringLiteral("Adição (Soma)"));
    btnSubtrai =
        CalcButton(c, QStringLiteral("btnSubtrai"), QStringLiteral("-"), 510, 74, 44, QStringLiteral("Subtração"));
    btnMultiplica = CalcButton(c, QStringLiteral("btnMultiplica"), QStringLiteral("*"), 462, 112, 44,
                               QStringLiteral("Multiplicação"));
    btnDivide =
        CalcButton(c, QStringLiteral("btnDivide"), QStringLiteral("/"), 510, 112, 44, QStringLiteral("Divisão"));
    btnPercent = CalcButton(c, QStringLiteral("btnPercent"), QStringLiteral("%"), 462, 150, 44,
                            QStringLiteral("Calcula um percentual sobre um valor"));
    btnDiv = CalcButton(c, QStringLiteral("btnDiv"), QStringLiteral("Div"), 510, 150, 44,
                        QStringLiteral("Retorna o inteiro de uma divisão - Só é calculado com valores inteiros."));
    btnMod = CalcButton(c, QStringLiteral("btnMod"), QStringLiteral("Mod"), 462, 188, 44,
                        QStringLiteral("Retorna o resto de uma divisão - Só é calculado com valores inteiros."));
    btnZerar = CalcButton(c, QStringLiteral("btnZerar"), QStringLiteral("Zerar soma"), 316, 240, 120,
                          QStringLiteral("Zera a soma"));
    btnLimpar = CalcButton(c, QStringLiteral("btnLimpar"), QStringLiteral("Limpar Histórico"), 440, 240, 122,
                           QStringLiteral("Limpa o histórico"));
    btnImprimir = CalcButton(c, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir Histórico"), 316, 278, 246,
                             QStringLiteral("Imprime o Histórico"));

    // ---- The special calculations.
    PageControl2 = new TPageControl(TabEspeciais);
    PageControl2->SetName(QStringLiteral("PageControl2"));
    PageControl2->SetBounds(0, 0, 570, 380);
    auto tab = [this](const QString& caption) {
        auto* t = new TTabSheet(PageControl2);
        t->SetCaption(caption);
        return t;
    };
    TabPotencia = tab(QStringLiteral("Potencia"));
    TabMedia = tab(QStringLiteral("Media"));
    TabDatas = tab(QStringLiteral("Datas"));
    TabHoras = tab(QStringLiteral("Horas"));
    TabCronometro = tab(QStringLiteral("Cronômetro"));

    CalcLabel(TabPotencia, QStringLiteral("Base:"), 10, 14);
    spnBase = CalcSpin(TabPotencia, QStringLiteral("spnBase"), 90, 10, -99999, 99999);
    CalcLabel(TabPotencia, QStringLiteral("Expoente:"), 10, 46);
    spnExpoente = CalcSpin(TabPotencia, QStringLiteral("spnExpoente"), 90, 42, 0, 999);
    btnPotencia = CalcButton(TabPotencia, QStringLiteral("btnPotencia"), QStringLiteral("Calcular"), 10, 80, 100);
    lblPotencia = CalcLabel(TabPotencia, QString(), 120, 88);

    spnMedia = CalcSpin(TabMedia, QStringLiteral("spnMedia"), 10, 10, -99999999, 99999999);
    btnInserir = CalcButton(TabMedia, QStringLiteral("btnInserir"), QStringLiteral("Inserir"), 130, 6, 80);
    lstMedia = new TListBox(TabMedia);
    lstMedia->SetName(QStringLiteral("lstMedia"));
    lstMedia->SetBounds(10, 46, 200, 280);
    CalcLabel(TabMedia, QStringLiteral("Soma:"), 230, 50);
    lblSoma = CalcLabel(TabMedia, QString(), 330, 50);
    CalcLabel(TabMedia, QStringLiteral("Quantidade:"), 230, 80);
    lblQuantidade = CalcLabel(TabMedia, QString(), 330, 80);
    CalcLabel(TabMedia, QStringLiteral("Total:"), 230, 110);
    lblTotal = CalcLabel(TabMedia, QString(), 330, 110);

    cbDatas = new TComboBox(TabDatas);
    cbDatas->SetName(QStringLiteral("cbDatas"));
    cbDatas->SetStyle(csDropDownList);
    for (const QString& s : DateOperations()) cbDatas->Items().Add(s);
    cbDatas->SetBounds(10, 10, 400, 24);
    dtpData1 = new TDateTimePicker(TabDatas);
    dtpData1->SetName(QStringLiteral("dtpData1"));
    dtpData1->SetBounds(10, 44, 120, 24);
    dtpData2 = new TDateTimePicker(TabDatas);
    dtpData2->SetName(QStringLiteral("dtpData2"));
    dtpData2->SetBounds(140, 44, 120, 24);
    // The number field has the same place as dtpData2. An operation needs a count or a second date
    // but not both, and cbDatasChange shows the one that fits.
    spnDatas = CalcSpin(TabDatas, QStringLiteral("spnDatas"), 140, 44, 1, 99999999);
    MonthCalendar1 = new TMonthCalendar(TabDatas);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(10, 120, 260, 200);
    btnCalcData = CalcButton(TabDatas, QStringLiteral("btnCalcData"), QStringLiteral("Calcular"), 280, 44, 100);
    lblDataResultado = CalcLabel(TabDatas, QString(), 10, 84);
    pnlDataResultado = new TPanel(TabDatas);
    pnlDataResultado->SetName(QStringLiteral("pnlDataResultado"));
    pnlDataResultado->SetBounds(240, 78, 300, 30);

    cbHoras = new TComboBox(TabHoras);
    cbHoras->SetName(QStringLiteral("cbHoras"));
    cbHoras->SetStyle(csDropDownList);
    for (const QString& s : TimeOperations()) cbHoras->Items().Add(s);
    cbHoras->SetBounds(10, 10, 400, 24);
    dtpHora1 = new TDateTimePicker(TabHoras);
    dtpHora1->SetName(QStringLiteral("dtpHora1"));
    dtpHora1->SetKind(dtkTime);
    dtpHora1->SetBounds(10, 44, 120, 24);
    dtpHora2 = new TDateTimePicker(TabHoras);
    dtpHora2->SetName(QStringLiteral("dtpHora2"));
    dtpHora2->SetKind(dtkTime);
    dtpHora2->SetBounds(140, 44, 120, 24);
    // It shares its place with dtpHora2; cbHorasChange shows at most one of them.
    spnHoras = CalcSpin(TabHoras, QStringLiteral("spnHoras"), 140, 44, 1, 99999999);
    chkTimer = new TCheckBox(TabHoras);
    chkTimer->SetName(QStringLiteral("chkTimer"));
    chkTimer->SetCaption(QStringLiteral("Timer Ativado (Calculo a partir da hora atual)"));
    chkTimer->SetBounds(10, 120, 400, 22);
    chkTimer->SetVisible(false);
    btnCalcHora = CalcButton(TabHoras, QStringLiteral("btnCalcHora"), QStringLiteral("Calcular"), 280, 44, 100);
    lblHoraResultado = CalcLabel(TabHoras, QString(), 10, 84);
    pnlHoraResultado = new TPanel(TabHoras);
    pnlHoraResultado->SetName(QStringLiteral("pnlHoraResultado"));
    pnlHoraResultado->SetBounds(340, 78, 200, 30);

    pnlCronometro = new TPanel(TabCronometro);
    pnlCronometro->SetName(QStringLiteral("pnlCronometro"));
    pnlCronometro->SetCaption(QStringLiteral("00:00:00"));
    pnlCronometro->SetBounds(10, 10, 300, 80);
    btnIniciar = CalcButton(TabCronometro, QStringLiteral("btnIniciar"), QStringLiteral("Iniciar"), 10, 100, 100);
    btnZerarCronometro =
        CalcButton(TabCronometro, QStringLiteral("btnZerarCronometro"), QStringLiteral("Zerar"), 120, 100, 100);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetBounds(0, 410, 576, 24);
    for (int i = 1; i < 4; ++i) StatusBar1->AddPanel(100);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1000);
    Timer1->SetEnabled(false);
    Timer2 = new TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    Timer2->SetInterval(1000);
    Timer2->SetEnabled(false);
    Timer3 = new TTimer(this);
    Timer3->SetName(QStringLiteral("Timer3"));
    Timer3->SetInterval(1000);
    Timer3->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyUp = [this](TObject* s, Word& k, TShiftState sh) { FormKeyUp(s, k, sh); };
    // Key releases reach the focused control only: the entry field passes them on.
    Edit1->OnKeyUp = [this](TObject* s, Word& k, TShiftState sh) { FormKeyUp(s, k, sh); };
    // The digit is captured by value, since each handler must keep its own after the loop has
    // moved on. Digits and the comma only extend the entry text; nothing is calculated until an
    // operation is chosen.
    for (int d = 0; d < 10; ++d)
        btnDigito[d]->OnClick = [this, d](TObject*) { Edit1->SetText(Edit1->Text() + QString::number(d)); };
    btnVirgula->OnClick = [this](TObject*) { Edit1->SetText(Edit1->Text() + QLatin1Char(',')); };
    btnSoma->OnClick = [this](TObject*) { Operacao(QStringLiteral("+")); };
    btnSubtrai->OnClick = [this](TObject*) { Operacao(QStringLiteral("-")); };
    btnMultiplica->OnClick = [this](TObject*) { Operacao(QStringLiteral("*")); };
    btnDivide->OnClick = [this](TObject*) { Operacao(QStringLiteral("/")); };
    btnPercent->OnClick = [this](TObject*) { Operacao(QStringLiteral("%")); };
    btnDiv->OnClick = [this](TObject*) { Operacao(QStringLiteral("Div")); };
    btnMod->OnClick = [this](TObject*) { Operacao(QStringLiteral("Mod")); };
    btnZerar->OnClick = [this](TObject* s) { btnZerarClick(s); };
    btnLimpar->OnClick = [this](TObject* s) { btnLimparClick(s); };
    btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
    txtCasas_Decimais->OnChange = [this](TObject* s) { txtCasas_DecimaisChange(s); };
    btnPotencia->OnClick = [this](TObject* s) { btnPotenciaClick(s); };
    btnInserir->OnClick = [this](TObject* s) { btnInserirClick(s); };
    cbDatas->OnChange = [this](TObject* s) { cbDatasChange(s); };
    btnCalcData->OnClick = [this](TObject* s) { btnCalcDataClick(s); };
    cbHoras->OnChange = [this](TObject* s) { cbHorasChange(s); };
    btnCalcHora->OnClick = [this](TObject* s) { btnCalcHoraClick(s); };
    chkTimer->OnClick = [this](TObject* s) { chkTimerClick(s); };
    btnIniciar->OnClick = [this](TObject* s) { btnIniciarClick(s); };
    btnZerarCronometro->OnClick = [this](TObject* s) { btnZerarCronometroClick(s); };
    // Dates and times are filled in whenever their tab is opened, so they start from the present
    // moment and not from the form's creation. Values entered there on an earlier visit are
    // replaced.
    PageControl2->OnChange = [this](TObject*) {
        if (PageControl2->ActivePage() == TabDatas) TabDatasShow();
        else if (PageControl2->ActivePage() == TabHoras) TabHorasShow();
    };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
    // Both handlers are run once by hand, so that the fields on view fit the lists' starting
    // selection before any change event comes.
    cbDatasChange(cbDatas);
    cbHorasChange(cbHoras);
    DoCreate();
}

TcadCalculadoraF::~TcadCalculadoraF() = default;

void TcadCalculadoraF::FormShow(TObject*)
{
    // The clock is read once, so that the date, the time and opened_ agree even if a second passes
    // between these lines.
    const rtl::TDateTime now = ClockNow();
    StatusBar1->SetPanelText(0, QStringLiteral("Valor para operações"));
    StatusBar1->SetPanelText(1, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), now));
    StatusBar1->SetPanelText(2, rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), now));
    StatusBar1->SetPanelText(3, QStringLiteral("00:00:00"));
    PageControl2->SetActivePage(TabPotencia);
    PageControl1->SetActivePage(TabCalculadora);
    Edit1->SetFocus();
    opened_ = now;
    Tape.Mask = QStringLiteral("#,#00.00");
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
}

void TcadCalculadoraF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer3->SetEnabled(false);
}

// Finds the button for an operator key of the numeric keypad, or nullptr for other keys. Key down
// and key up both ask here, so the button that turns red when pressed is the one that turns blue
// on release.
TButton* TcadCalculadoraF::ButtonOf(Word key) const
{
    switch (key) {
    case VK_ADD: return btnSoma;
    case VK_SUBTRACT: return btnSubtrai;
    case VK_MULTIPLY: return btnMultiplica;
    case VK_DIVIDE: return btnDivide;
    }
    return nullptr;
}

void TcadCalculadoraF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (TButton* b = ButtonOf(Key)) {
        // A key set to 0 counts as used, so the focused control does not handle it a second time.
        Key = 0;
        b->Font().SetColor(clRed);
        b->Click();
    } else if (Key == VK_DELETE) {
        Key = 0;
        btnLimpar->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    } else if (Key == VK_RETURN) {
        Key = 0;
        // Enter applies Tape.RepeatOperation to the entry. With a blank entry or no operation to
        // repeat, the key is still used up but nothing happens.
        if (!Edit1->Text().trimmed().isEmpty() && !Tape.RepeatOperation.isEmpty()) Operacao(Tape.RepeatOperation);
    }
}

void TcadCalculadoraF::FormKeyUp(TObject*, Word& Key, TShiftState)
{
    if (TButton* b = ButtonOf(Key)) {
        b->Font().SetColor(clBlue);
        // The sign typed into the entry field goes.
        Edit1->SetText(QString());
    }
}

// The operator buttons, the keypad operators and Enter all end here. Tape.Apply gets the entry as
// raw text, and its return value tells whether r holds a result. When it does not, only the entry
// is emptied, and the total and the history on view stay as they were.
void TcadCalculadoraF::Operacao(const QString& operation)
{
    long double r = 0;
    bool done = false;
    try {
        done = Tape.Apply(operation, Edit1->Text(), r);
    } catch (...) {
        // The tape is redrawn before the exception goes on, so whatever Apply had put on it by
        // then is on view. The entry text stays, since the lines that empty it are passed over.
        ShowTape();
        throw;
    }
    if (!done) {
        Edit1->SetText(QString());
        return;
    }
    pnlVl_Final->SetCaption(Tape.Format(r));
    pnlVl_Final->Font().SetColor(r >= 0 ? Cor_Total_Positivo : Cor_Total_Negativo);
    Edit1->SetText(QString());
    ShowTape();
    // ShowTape leaves the caret at the very end. After + and - it moves to the start of the last
    // block, which brings the beginning of a line wider than the view into sight.
    if (operation == QLatin1String("+") || operation == QLatin1String("-")) {
        QTextCursor cursor = edtResultado->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfBlock);
        edtResultado->setTextCursor(cursor);
    }
    Edit1->SetFocus();
}

// Rebuilds the whole history from Tape.Lines instead of appending, so it is also right after lines
// have been removed. The character attributes are set before each Add because they apply to text
// inserted afterwards, while alignment belongs to the blocks and is given to all of them at the
// end.
void TcadCalculadoraF::ShowTape()
{
    edtResultado->Clear();
    for (const TTapeLine& line : Tape.Lines) {
        edtResultado->SelAttributes().SetName(QStringLiteral("Courier New"));
        edtResultado->CurrentFormat().setProperty(QTextFormat::FontPixelSize, 33);
        edtResultado->SelAttributes().SetStyle(line.Total ? TFontStyles(fsBold) : TFontStyles());
        edtResultado->SelAttributes().SetColor(!line.Total     ? Cor_Normal
                                               : line.Negative ? Cor_Total_Negativo
                                                               : Cor_Total_Positivo);
        edtResultado->Lines().Add(line.Text);
    }
    QTextCursor all(edtResultado->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // Merging changes just the properties set in the given format, here the alignment, so the
    // fonts and colours from the loop survive.
    all.mergeBlockFormat(right);
    // The caret has to be at the end before ScrollToCaret, as that is what brings the newest lines
    // into view.
    QTextCursor end = edtResultado->textCursor();
    end.movePosition(QTextCursor::End);
    edtResultado->setTextCursor(end);
    edtResultado->ScrollToCaret();
}

QString TcadCalculadoraF::TapeHtml() const { return edtResultado->toHtml(); }

void TcadCalculadoraF::btnZerarClick(TObject*)
{
    Tape.Zerar();
    ShowTape();
    Edit1->SetFocus();
}

void TcadCalculadoraF::btnLimparClick(TObject*)
{
    Tape.Limpar();
    ShowTape();
    Edit1->SetFocus();
}

void TcadCalculadoraF::btnImprimirClick(TObject*)
{
    // Without a receipt printer for the station the current printer stays.
    if (SelectPrinter()) SelectPrinter()();
    Printer().PrintRichText(QStringLiteral("RESULTADO \n") + Caption(), TapeHtml());
}

// Passes the number to Tape without a redraw, so the lines on view stay as they are until the next
// ShowTape.
void TcadCalculadoraF::txtCasas_DecimaisChange(TObject*) { Tape.SetDecimals(txtCasas_Decimais->Value()); }

void TcadCalculadoraF::btnPotenciaClick(TObject*)
{
    lblPotencia->SetCaption(Potencia(spnBase->Value(), spnExpoente->Value()));
}

void TcadCalculadoraF::btnInserirClick(TObject*)
{
    // media_ and the list box receive the same values in the same order. Nothing here empties
    // them, so each insertion extends the series, and Media works out the three results afresh
    // from the whole of it.
    media_.push_back(spnMedia->Value());
    lstMedia->Items().Add(QString::number(spnMedia->Value()));
    const TMedia m = Media(media_);
    lblSoma->SetCaption(m.Soma);
    lblQuantidade->SetCaption(m.Quantidade);
    lblTotal->SetCaption(m.Total);
    spnMedia->SetFocus();
}

void TcadCalculadoraF::TabDatasShow()
{
    // DateOf drops the time of day, so the pickers and the calendar all start from the same whole
    // day.
    const rtl::TDateTime today = rtl::DateOf(ClockNow());
    dtpData1->SetDate(today);
    dtpData2->SetDate(today);
    MonthCalendar1->SetDate(today);
}

void TcadCalculadoraF::cbDatasChange(TObject*)
{
    const int op = cbDatas->ItemIndex();
    // The order of the test matters: with nothing chosen op is below zero, and neither
    // DateOperationMoves nor DateResultLabel is then called. Operations that move a date need a
    // count and show their result in the calendar. The others show it in the panel and need a
    // second date, except 12, which compares with today.
    const bool moves = op < 0 || DateOperationMoves(op);
    spnDatas->SetVisible(moves);
    MonthCalendar1->SetVisible(moves);
    dtpData2->SetVisible(!moves && op != 12);
    lblDataResultado->SetVisible(!moves);
    pnlDataResultado->SetVisible(!moves);
    lblDataResultado->SetCaption(moves ? QString() : DateResultLabel(op));
    // Operations 12 and 13 show a text from RealDifferenceText, which gets more room than the
    // plain number of the lower ones.
    pnlDataResultado->SetWidth(op >= 12 ? 320 : 120);
    pnlDataResultado->SetCaption(QString());
}

void TcadCalculadoraF::btnCalcDataClick(TObject*)
{
    const int op = cbDatas->ItemIndex();
    if (op < 0) return;
    if (DateOperationMoves(op)) {
        // The calendar is the output. MoveDate starts from the first date, which stays as entered,
        // so pressing the button again gives the same day and does not move further.
        MonthCalendar1->SetDate(MoveDate(op, dtpData1->Date(), spnDatas->Value()));
    } else if (op == 12) {
        pnlDataResultado->SetCaption(RealDifferenceText(dtpData1->Date(), rtl::DateOf(ClockNow())));
    } else if (op == 13) {
        pnlDataResultado->SetCaption(RealDifferenceText(dtpData1->Date(), dtpData2->Date()));
    } else {
        pnlDataResultado->SetCaption(QString::number(DateDifference(op, dtpData1->Date(), dtpData2->Date())));
    }
}

void TcadCalculadoraF::TabHorasShow()
{
    const rtl::TDateTime now = rtl::TimeOf(ClockNow());
    dtpHora1->SetTime(now);
    dtpHora2->SetTime(now);
}

void TcadCalculadoraF::cbHorasChange(TObject*)
{
    const int op = cbHoras->ItemIndex();
    // The box is unchecked at every change of operation, so recalculating by the second does not
    // carry over to the next one.
    chkTimer->SetChecked(false);
    chkTimer->SetVisible(op == 9);
    // Operations 0 to 5 take a number, those from 6 up a second time, and 9 also offers the timer
    // box. With nothing chosen op is below zero and all three are hidden.
    spnHoras->SetVisible(op >= 0 && op <= 5);
    dtpHora2->SetVisible(op >= 6);
    lblHoraResultado->SetCaption(TimeResultLabel(op));
    pnlHoraResultado->SetCaption(QString());
}

void TcadCalculadoraF::btnCalcHoraClick(TObject*)
{
    const int op = cbHoras->ItemIndex();
    if (op < 0) return;
    pnlHoraResultado->SetCaption(TimeResult(op, dtpHora1->Time(), dtpHora2->Time(), spnHoras->Value()));
}

void TcadCalculadoraF::chkTimerClick(TObject*)
{
    if (!chkTimer->Checked()) SetCaption(QStringLiteral("Calculadora"));
}

void TcadCalculadoraF::btnIniciarClick(TObject*)
{
    // The caption is the state: "Iniciar" means stopped and any other text running. Its wording
    // must therefore stay the same here, in the constructor and wherever it is set back.
    if (btnIniciar->Caption() == QLatin1String("Iniciar")) {
        btnIniciar->SetCaption(QStringLiteral("Pausa"));
        // Each start takes the time on show as its base and a new starting moment, so pauses are
        // not counted. Stop at 00:00:10, wait a minute and start again: five seconds later
        // Tempo_Restante gets "00:00:10" and a start that lies five seconds back.
        stopwatchBase_ = pnlCronometro->Caption();
        stopwatchStart_ = ClockNow();
        Timer3->SetEnabled(true);
    } else {
        Timer3->SetEnabled(false);
        btnIniciar->SetCaption(QStringLiteral("Iniciar"));
    }
}

void TcadCalculadoraF::btnZerarCronometroClick(TObject*)
{
    Timer3->SetEnabled(false);
    btnIniciar->SetCaption(QStringLiteral("Iniciar"));
    // The next start reads its base from this caption, so resetting the text is enough to begin
    // again from zero.
    pnlCronometro->SetCaption(QStringLiteral("00:00:00"));
}

void TcadCalculadoraF::Timer1Timer(TObject*)
{
    // The value is worked out from the two moments and not by counting ticks, so a late tick
    // leaves no lasting error.
    StatusBar1->SetPanelText(3, Tempo_Restante(QStringLiteral("00:00:00"), opened_, ClockNow()));
}

void TcadCalculadoraF::Timer2Timer(TObject*)
{
    const rtl::TDateTime now = ClockNow();
    StatusBar1->SetPanelText(2, rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), now));
    // While the box is checked, operation 9 is recalculated at each tick with the present time as
    // its first time. Going through the button's handler keeps the result the same as that of a
    // click.
    if (chkTimer->Checked() && cbHoras->ItemIndex() == 9) {
        dtpHora1->SetTime(rtl::TimeOf(now));
        btnCalcHoraClick(btnCalcHora);
    }
}

void TcadCalculadoraF::Timer3Timer(TObject*)
{
    // The base is the one saved at the start and not the caption, because the elapsed time is
    // measured from stopwatchStart_ as a whole and would otherwise be added again at every tick.
    pnlCronometro->SetCaption(Tempo_Restante(stopwatchBase_, stopwatchStart_, ClockNow()));
}
