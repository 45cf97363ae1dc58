/*
 * Drives a SPED Fiscal run from one screen: it takes the period and options, stages the month's
 * XML documents through cadSpedStaging, and then has the writers registered per slot append their
 * records to Frame, whose lines end up in the memo. The order of the slots matters, because later
 * blocks use what earlier ones leave behind: the unit list, the ICMS credit total and the date
 * texts. Company data comes from the current row of the shared qryEmpresa, so moving that cursor
 * changes what is written. Long steps call Check, which keeps the screen responsive and turns a
 * stop request into an EAbort. The finished text is saved from the memo, and the saved file or the
 * month's XML archive can then be mailed to the accountant.
 */
#include "fiscal/books/sped/cadSpedU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/SplashU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalServicesU.h"
#include "fiscal/books/sped/cadEnergiaEletricaU.h"
#include "fiscal/books/sped/cadSpedStaging.h"
#include "fiscal/books/sped/cadValorCartaoU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdZip.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TcadSpedF* cadSpedF = nullptr;

namespace R = cadSpedRules;

namespace {

void Info(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

// The folder entry's text on the file system.
QString LocalFolder(const QString& text) { return win::MapPath(text.trimmed()); }

// Reads from whatever row qryEmpresa currently stands on. The CNPJ combo moves that row, so a
// caller that needs a particular company must position the query first.
QString CompanyText(const char* field) { return dadosF->qryEmpresa->FieldByName(QLatin1String(field))->AsString(); }

} // namespace

// Turns the abstract cells of the layout into a workbook. A formula takes precedence over a
// number, and a number over plain text, so a cell flagged as both formula and number is written as
// a formula. A cell whose style stays at the defaults gets no style entry.
win::TWorkbook InventoryWorkbook(const R::TInventoryLayout& layout)
{
    win::TWorkbook book;
    book.Title = QStringLiteral("Exportando dados do dbGrid para o Excel");
    for (const R::TSheetCell& c : layout.Cells()) {
        if (c.Formula) book.SetFormula(c.Row, c.Column, c.Text);
        else if (c.IsNumber) book.SetNumber(c.Row, c.Column, c.Number);
        else book.SetCell(c.Row, c.Column, c.Text);
        win::TCellStyle style;
        style.Bold = c.Bold;
        if (c.Blue) style.FontColor = 0x0000FF;
        if (c.Fill) style.FillColor = 0x84FF9F;
        if (c.Right) style.Align = win::TCellStyle::AlignRight;
        style.NumberFormat = c.NumberFormat;
        if (!style.IsDefault()) book.SetStyle(c.Row, c.Column, style);
    }
    // Workbook columns count from 1 and kWidths from 0, so column 1 takes kWidths[0] and column 6
    // takes kWidths[5]. Another column needs another width in that table.
    for (int column = 1; column <= 6; ++column) book.SetColumnWidth(column, R::TInventoryLayout::kWidths[column - 1]);
    return book;
}

// Builds the whole screen in code, then connects the events, registers the writers and calls
// DoCreate last. The handlers are attached only after the controls have their initial texts, so
// those first assignments run none of them, and a handler can count on the controls it touches
// being there.
TcadSpedF::TcadSpedF(QWidget* owner) : TForm(owner), RvdNFe1(std::make_unique<dfe::TRvdNFe>())
{
    SetName(QStringLiteral("cadSpedF"));
    SetCaption(QStringLiteral("SPED Fiscal"));
    SetClientSize(1280, 720);
    SetKeyPreview(true);
    SetWindowState(wsMaximized);

    // The options on the left; the file fills the rest, over its progress and totals.
    auto* Panel1 = vcl::Make<TPanel>(this, QStringLiteral("Panel1"), {0, 0, 396, 720});
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetAlign(alLeft);
    auto* Panel2 = vcl::Make<TPanel>(this, QStringLiteral("Panel2"), {396, 0, 884, 720});
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetAlign(alClient);
    auto* Panel3 = vcl::Make<TPanel>(Panel2, QStringLiteral("Panel3"), {0, 600, 884, 120});
    Panel3->SetBevelOuter(bvNone);
    Panel3->SetAlign(alBottom);
    QWidget* side = Panel1;
    const vcl::TLabels label(side, 18, 120);
    auto combo = [side](const char* name, int left, int top, int width, TComboBoxStyle style) {
        auto* c = new TComboBox(side);
        c->SetName(QLatin1String(name));
        c->SetStyle(style);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto check = [side](const char* name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TCheckBox>(side, QLatin1String(name), caption, {left, top, width, 20});
    };
    auto edit = [side](const char* name, int left, int top, int width) {
        return vcl::Make<TEdit>(side, QLatin1String(name), {left, top, width, 24});
    };

    label(QStringLiteral("SPED de:"), 12, 10);
    label(QStringLiteral("Mês"), 12, 32, 60);
    suiComboBox1 = combo("suiComboBox1", 12, 50, 130, csDropDownList);
    suiComboBox1->Items().Assign(R::kMonths);
    label(QStringLiteral("Ano"), 150, 32, 60);
    suiComboBox2 = combo("suiComboBox2", 150, 50, 80, csDropDown);
    label(QStringLiteral("Período"), 12, 80, 60);
    suiMaskEdit1 = vcl::Make<TMaskEdit>(side, QStringLiteral("suiMaskEdit1"), {12, 98, 90, 24});
    suiMaskEdit1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    label(QStringLiteral("a"), 108, 101, 14);
    suiMaskEdit2 = vcl::Make<TMaskEdit>(side, QStringLiteral("suiMaskEdit2"), {126, 98, 90, 24});
    suiMaskEdit2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    MonthCalendar1 = vcl::Make<TMonthCalendar>(side, QStringLiteral("MonthCalendar1"), {12, 128, 250, 170});

    label(QStringLiteral("Estoque em:"), 12, 306);
    label(QStringLiteral("Mês"), 12, 326, 60);
    suiComboBox3 = combo("suiComboBox3", 12, 344, 130, csDropDownList);
    suiComboBox3->Items().Assign(R::kMonths);
    label(QStringLiteral("Ano"), 150, 326, 60);
    suiComboBox4 = combo("suiComboBox4", 150, 344, 80, csDropDown);
    suiCheckBox1 = check("suiCheckBox1", QStringLiteral("Gerar Bloco &H - Inventário"), 12, 376, 220);
    suiCheckBox4 = check("suiCheckBox4", QStringLiteral("Inventário Excel"), 240, 376, 140);
    label(QStringLiteral("Livro:"), 12, 404, 50);
    suiEdit2 = edit("suiEdit2", 64, 400, 50);
    label(QStringLiteral("Somar Qtde Estoque:"), 124, 404, 140);
    suiEdit3 = edit("suiEdit3", 266, 400, 50);
    suiEdit3->SetText(QStringLiteral("0"));
    label(QStringLiteral("Somar % Custo:"), 124, 432, 140);
    suiEdit4 = edit("suiEdit4", 266, 428, 50);
    suiEdit4->SetText(QStringLiteral("0"));
    suiCheckBox2 = check("suiCheckBox2", QStringLiteral("Arquivo S&ubstituto"), 12, 460, 170);
    suiCheckBox7 = check("suiCheckBox7", QStringLiteral("Itens da saída"), 190, 460, 150);
    CheckBox6 = check("CheckBox6", QStringLiteral("Compras dias anterior:"), 12, 488, 180);
    suiEdit1 = edit("suiEdit1", 196, 486, 50);
    CheckBox7 = check("CheckBox7", QStringLiteral("Vendas dias anterior:"), 12, 516, 180);
    suiEdit6 = edit("suiEdit6", 196, 514, 50);
    suiCheckBox8 = check("suiCheckBox8", QStringLiteral("Parar Sped ao totalizar saída"), 12, 544, 250);
    label(QStringLiteral("Arquivos XML NFCE:"), 12, 572, 200);
    FilenameEdit2 = edit("FilenameEdit2", 12, 590, 370);
    label(QStringLiteral("CNPJ:"), 12, 622, 50);
    suiComboBox6 = combo("suiComboBox6", 64, 618, 180, csDropDownList);

    auto button = [side](const char* name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(side, QLatin1String(name), caption, {left, top, width, 30});
    };
    suiButton1 = button("suiButton1", QStringLiteral("&Gerar SPED"), 12, 652, 120);
    suiButton2 = button("suiButton2", QStringLiteral("    &Salvar"), 138, 652, 120);
    suiButton8 = button("suiButton8", QStringLiteral("&Enviar SPED"), 264, 652, 120);
    // Stays disabled until SaveDialog1CanClose has written a file and put its path in ArquivoSPED,
    // which suiButton8Click offers as the file to send.
    suiButton8->SetEnabled(false);
    suiButton7 = button("suiButton7", QStringLiteral("Enviar &XML"), 12, 686, 120);
    suiButton3 = button("suiButton3", QStringLiteral("Energia/Água/Telefone"), 138, 686, 246);

    suiMemo1 = vcl::Make<TMemo>(Panel2, QStringLiteral("suiMemo1"), {4, 10, 876, 590});
    suiMemo1->SetScrollBars(ssBoth);
    suiMemo1->SetWordWrap(false);
    suiMemo1->SetAlign(alClient);
    Label16 = vcl::Make<TLabel>(Panel3, QStringLiteral("Label16"), QStringLiteral("Produtos:"), {4, 6, 200, 18});
    suiProgressBar3 = vcl::Make<TProgressBar>(Panel3, QStringLiteral("suiProgressBar3"), {208, 6, 660, 18});
    Label9 = vcl::Make<TLabel>(Panel3, QStringLiteral("Label9"), QStringLiteral("..."), {4, 28, 864, 18});

    // The totals: three columns of title and value.
    const vcl::TLabels titles(Panel3, 18, 110);
    auto total = [Panel3, &titles](const QString& title, const char* name, int x, int y) {
        titles(title, x, y);
        return vcl::Make<TLabel>(Panel3, QLatin1String(name), QStringLiteral("0,00"), {x + 112, y, 100, 18});
    };
    Label13 = total(QStringLiteral("Saídas NFC-e:"), "Label13", 4, 52);
    Label20 = total(QStringLiteral("Saídas NF-e:"), "Label20", 4, 74);
    Label25 = total(QStringLiteral("Total Saídas:"), "Label25", 4, 96);
    Label27 = total(QStringLiteral("Canc. NFC-e:"), "Label27", 234, 52);
    Label28 = total(QStringLiteral("Canc. NF-e:"), "Label28", 234, 74);
    Label32 = total(QStringLiteral("Total Canc.:"), "Label32", 234, 96);
    Label35 = total(QStringLiteral("Total Saídas:"), "Label35", 464, 52);
    Label22 = total(QStringLiteral("Total Entradas:"), "Label22", 464, 74);
    Label15 = total(QStringLiteral("Total Estoque:"), "Label15", 464, 96);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiComboBox1->OnChange = [this](TObject* s) { suiComboBox1Change(s); };
    // Month and year share one handler, since either change gives a new period and the handler
    // reads both combos anyway.
    suiComboBox2->OnChange = [this](TObject* s) { suiComboBox1Change(s); };
    suiMaskEdit1->OnChange = [this](TObject* s) { suiMaskEdit1Change(s); };
    MonthCalendar1->OnChange = [this](TObject* s) { MonthCalendar1Click(s); };
    suiComboBox6->OnChange = [this](TObject* s) { suiComboBox6Change(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton7->OnClick = [this](TObject* s) { suiButton7Click(s); };
    suiButton8->OnClick = [this](TObject* s) { suiButton8Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    // The two day options exclude each other: the item statement is formed from one of them.
    CheckBox6->OnClick = [this](TObject*) {
        // Only the act of checking clears the other box. Without this test, clearing a box could
        // clear its partner too if SetChecked raises OnClick, and neither option could stay
        // selected.
        if (CheckBox6->Checked()) CheckBox7->SetChecked(false);
    };
    CheckBox7->OnClick = [this](TObject*) {
        if (CheckBox7->Checked()) CheckBox6->SetChecked(false);
    };
    // Writers run by slot, and within a slot in the order they were added. The Block0 writer keeps
    // its five calls in one function because their order counts: Unidades fills ListaUnidades,
    // which R0200 then reads.
    AddWriter(TSpedSlot::Opening, [this] { Abertura(); });
    AddWriter(TSpedSlot::Block0, [this] {
        DadosEmpresa();
        DadosContador();
        Participantes();
        Unidades();
        R0200();
    });
    AddWriter(TSpedSlot::Block0Natures, [this] { R0400(); });
    AddWriter(TSpedSlot::BlocksBC, [this] { C100170(); });
    AddWriter(TSpedSlot::BlockD, [this] { BlocoD(); });
    AddWriter(TSpedSlot::BlockE, [this] { BlocoE(); });
    AddWriter(TSpedSlot::BlockH, [this] { BlocoH(); });
    AddWriter(TSpedSlot::Block1, [this] { Bloco1(); });
    DoCreate();
}

TcadSpedF::~TcadSpedF()
{
    // Clears the global only while it still points to this form, so destroying an older instance
    // does not wipe the pointer to a newer one.
    if (cadSpedF == this) cadSpedF = nullptr;
}

void TcadSpedF::AddWriter(TSpedSlot slot, std::function<void()> writer)
{
    // A slot may hold several writers: a new one is appended and does not replace those already
    // registered for the same slot.
    writers_.emplace_back(slot, std::move(writer));
}

void TcadSpedF::RunWriters(TSpedSlot slot)
{
    // Scans the full list for each slot, so registration order between different slots is
    // irrelevant and a slot with no writer simply adds nothing. An exception from a writer skips
    // the remaining ones and reaches suiButton1Click.
    for (const auto& [s, writer] : writers_)
        if (s == slot) writer();
}

void TcadSpedF::Check()
{
    // Events are pumped at most about every 30 ms, so Check can be called for each row without
    // slowing the run much. This pumping is what lets an Escape key reach FormKeyDown during a
    // run. An invalid timer counts as due, so the first call always pumps.
    if (!pulse_.isValid() || pulse_.elapsed() >= 30) {
        Application->ProcessMessages();
        pulse_.start();
    }
    // Tested on each call, even when no events were pumped, because ListarArquivos and C100170
    // also set the flag directly. It is cleared before the throw so that one request stops one run
    // only.
    if (Cancelar) {
        Cancelar = false;
        throw rtl::EAbort();
    }
}

// ---- Period and defaults --------------------------------------------------------------------------

void TcadSpedF::FormShow(TObject*)
{
    // Today is an optional replacement for the clock; without it the system date is used. The
    // default period, the default stock date and the year lists all derive from this one value.
    const rtl::TDateTime today = Today ? Today() : rtl::Date();
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(today, year, month, day);
    CheckBox6->SetChecked(false);
    QStringList years;
    for (int y = year - 2; y <= year + 2; ++y) years << QString::number(y);
    suiComboBox2->Items().Assign(years);
    suiComboBox4->Items().Assign(years);
    MonthCalendar1->SetDate(today);
    // The default period is the month before today. On 15/03/2024 it is February 2024; in January
    // 2024 the month wraps to 12 and the year drops to 2023.
    const int periodMonth = month == 1 ? 12 : month - 1;
    const int periodYear = month == 1 ? year - 1 : year;
    suiComboBox2->SetText(QString::number(periodYear));
    suiComboBox1->SetItemIndex(periodMonth - 1);
    // The stock date defaults to December of the previous year: index 11 is the twelfth month, and
    // on any day of 2024 the year shown is 2023.
    suiComboBox3->SetItemIndex(11);
    suiComboBox4->SetText(QString::number(year - 1));
    FilenameEdit2->SetText(R::XmlFolder(dadosF->ServerHost, rtl::EncodeDate(periodYear, periodMonth, 1)));
    suiComboBox1Change(suiComboBox1);

    QStringList cnpjs;
    TQuery* empresa = dadosF->qryEmpresa;
    if (!empresa->Active()) empresa->Open();
    for (empresa->First(); !empresa->Eof(); empresa->Next())
        cnpjs << empresa->FieldByName(QStringLiteral("CNPJ"))->AsString();
    // The loop leaves the cursor past the last row. Going back to the first makes the current row
    // agree with item 0 selected below, so CompanyText reads the company that the combo shows.
    empresa->First();
    suiComboBox6->Items().Assign(cnpjs);
    suiComboBox6->SetItemIndex(cnpjs.isEmpty() ? -1 : 0);
    suiComboBox1->SetFocus();
}

void TcadSpedF::suiComboBox1Change(TObject*)
{
    bool ok = false;
    const int year = suiComboBox2->Text().trimmed().toInt(&ok);
    // The year combo accepts typing, so this runs on unfinished text too. With "20" entered the
    // year is below 1900 and the period fields keep their previous dates; at "2024" they are
    // rewritten.
    if (!ok || year < 1900 || year > 9999) return;
    const R::TPeriod p = R::MonthPeriod(year, suiComboBox1->ItemIndex() + 1);
    suiMaskEdit1->SetText(R::ShortDate(p.First));
    suiMaskEdit2->SetText(R::ShortDate(p.Last));
}

void TcadSpedF::suiMaskEdit1Change(TObject*)
{
    rtl::TDateTime day = 0;
    // The XML folder follows the start date of the period. While the date is incomplete and does
    // not parse, the folder is left alone; once it parses, the derived folder replaces any path
    // typed by hand.
    if (R::ParseShortDate(suiMaskEdit1->Text(), day)) FilenameEdit2->SetText(R::XmlFolder(dadosF->ServerHost, day));
}

void TcadSpedF::MonthCalendar1Click(TObject*)
{
    // A click on the calendar selects a period of one day by giving both fields the same date. The
    // run uses the day after the last date as its upper limit, so that day is still covered.
    const QString day = R::ShortDate(MonthCalendar1->Date());
    suiMaskEdit1->SetText(day);
    suiMaskEdit2->SetText(day);
}

void TcadSpedF::suiComboBox6Change(TObject*)
{
    // Moves the cursor of the query shared through dadosF, and with it everything CompanyText
    // returns: the identification records, the stock option and the mail texts.
    dadosF->qryEmpresa->Locate(QStringLiteral("CNPJ"), suiComboBox6->Text(), {});
}

void TcadSpedF::FormClose(TObject*, TCloseAction&)
{
    // Gives back the shared state that this screen may have altered: the Enter key setting, and
    // the company row that suiComboBox6Change may have moved.
    dadosF->KeepEnterKey = false;
    dadosF->PositionEmpresa();
}

void TcadSpedF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE) return;
    // Escape asks a run to stop; with no run there is nothing to stop, and the next run must not
    // find an old request.
    if (running_) Cancelar = true;
    TControl* current = ActiveControl();
    for (TControl* box : {static_cast<TControl*>(suiComboBox1), static_cast<TControl*>(suiComboBox2),
                          static_cast<TControl*>(suiComboBox3), static_cast<TControl*>(suiComboBox4),
                          static_cast<TControl*>(suiComboBox6)})
        if (current == box) {
            // On one of these five combos Escape also moves the focus back to the previous
            // control. Setting the key to 0 marks it as handled, so nothing further acts on it.
            SelectNext(current, false);
            Key = 0;
            return;
        }
}

// ---- The run ----------------------------------------------------------------------------------

void TcadSpedF::ShowLines() { suiMemo1->Lines().Assign(Frame.Lines); }

void TcadSpedF::ShowTotals(const R::TStagingTotals& t)
{
    Label13->SetCaption(R::Money(t.SaidasNfce));
    Label20->SetCaption(R::Money(t.SaidasNfe));
    Label25->SetCaption(R::Money(t.TotalSaidas));
    Label27->SetCaption(R::Money(t.CancNfce));
    Label28->SetCaption(R::Money(t.CancNfe));
    Label32->SetCaption(R::Money(t.TotalCanc));
    Label35->SetCaption(R::Money(t.TotalListados));
}

// Stages the folder's documents and shows their totals. It reports a document that could not be
// staged through a message and the Cancelar flag, not by throwing, so the caller must call Check
// afterwards to end the run. Errors raised by the walk itself pass straight through.
void TcadSpedF::ListarArquivos(const QString& folder, bool recursive)
{
    // Resets the labels of the previous listing, including Label22 and Label15, which only the
    // later blocks fill. The text must stay exactly "0,00", because C100170 compares Label13 with
    // it.
    for (TLabel* l : {Label13, Label20, Label25, Label27, Label28, Label32, Label35, Label22, Label15})
        l->SetCaption(QStringLiteral("0,00"));
    cadSpedStaging::TListing listing(*dadosF->Dados, RvdNFe1->NotasFiscais());
    listing.CompanyCnpj = CompanyText("CNPJ");
    listing.First = first_;
    listing.Last = last_;
    listing.Items = suiCheckBox7->Checked();
    listing.Recursive = recursive;
    // An empty name stands for a folder, in which case the label keeps the last file shown. Check
    // may throw from inside the walk, which is how Escape interrupts a long listing.
    listing.OnEntry = [this](const QString& name) {
        if (!name.isEmpty()) Label9->SetCaption(QStringLiteral("XML ") + name);
        Check();
    };
    // Captures listing by reference, which holds because the callback belongs to that same local
    // object and runs only during Run.
    listing.OnTotals = [this, &listing] { ShowTotals(listing.Totals); };
    const bool staged = listing.Run(LocalFolder(folder));
    ShowTotals(listing.Totals);
    if (!staged) {
        Info(QStringLiteral("Arquivo XML ") + listing.CorruptedFile +
             QStringLiteral(" corrompido.\nContate o suporte!"));
        // Check in suiButton1Click, right after this method returns, sees the flag and ends the
        // run before any record is written.
        Cancelar = true;
    }
}

void TcadSpedF::suiButton1Click(TObject*)
{
    // From here on Escape counts as a stop request. An old request is dropped, and the timer is
    // invalidated so that the first Check pumps events at once.
    running_ = true;
    Cancelar = false;
    pulse_.invalidate();
    // Tells whether Frame already holds lines of this run. If the run stops earlier, for instance
    // on an invalid date or during staging, the memo keeps the text it had.
    bool started = false;
    try {
        if (!R::ParseShortDate(suiMaskEdit1->Text(), first_))
            throw rtl::Exception(QStringLiteral("Data inicial inválida!"));
        if (!R::ParseShortDate(suiMaskEdit2->Text(), last_))
            throw rtl::Exception(QStringLiteral("Data final inválida!"));
        QString folder = FilenameEdit2->Text();
        // The run keeps the folder with a closing backslash and writes it back to the field, while
        // suiButton7Click removes it again, because there the archive name is formed by appending
        // ".zip".
        if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
        FilenameEdit2->SetText(folder);

        Label16->SetCaption(QStringLiteral("Produtos"));
        suiProgressBar3->SetMax(0);
        suiProgressBar3->SetPosition(0);
        // Both totals are accumulated with += by the block writers, so without this reset a second
        // run would carry over the amounts of the first.
        TotalLinhasC = 0;
        TotalCreditosICMS = 0;
        suiButton1->SetEnabled(false);
        suiButton1->repaint();

        TDatabase& db = *dadosF->Dados;
        // Must come before the listing: the staging tables hold the rows of one run, and rows left
        // from an earlier one would mix with the documents staged below.
        cadSpedStaging::ClearStaging(db);
        // Stock is marked only when Block H is wanted and the purchases option is off. The sales
        // option alone does not prevent the marking. The combo index counts from 0, so December,
        // index 11, is passed as month 12.
        if (suiCheckBox1->Checked() && !CheckBox6->Checked()) {
            Label16->SetCaption(QStringLiteral("Inventário"));
            const rtl::TDateTime limit =
                R::StockLimit(suiComboBox4->Text().trimmed().toInt(), suiComboBox3->ItemIndex() + 1);
            suiProgressBar3->SetMax(1);
            cadSpedStaging::MarkStock(db, limit, CompanyText("EMPRESA_BO_ESTOQUE_FISCAL") == QStringLiteral("S"));
            suiProgressBar3->SetPosition(1);
            Check();
        }
        // A missing folder is no error: the listing is skipped and the blocks are written from
        // what the database holds.
        if (!folder.trimmed().isEmpty() && QFileInfo(LocalFolder(folder)).isDir()) ListarArquivos(folder, true);
        Check();
        // Ends the run on purpose once the output totals are on screen. It takes the same path as
        // a stop by the user, so the abort message appears and the memo keeps its earlier text.
        if (suiCheckBox8->Checked()) throw rtl::EAbort();

        Frame.Start();
        // Set right after Frame.Start, so that a failure in any later block still shows the lines
        // written so far.
        started = true;
        DataInicial = suiMaskEdit1->Text();
        // The limit is exclusive, the day after the last date: a period ending on 31/01/24 gets
        // 01/02/24. This keeps documents that carry a time on the last day inside the period.
        DataLimite = R::ShortDate(last_ + 1);
        // BlocoE assigns DataInicial and DataLimite again, while these two copies keep the period
        // fixed at the start. RunOptions, the Block K test and Bloco1 read the copies.
        DataInicialPeriodo = DataInicial;
        DataLimitePeriodo = DataLimite;
        RunWriters(TSpedSlot::Opening);
        Frame.Add(QStringLiteral("0001"), {QStringLiteral("0")});
        Frame.Count(QStringLiteral("0001"), 1);
        RunWriters(TSpedSlot::Block0);
        // Fills the bar whatever number of steps the item writer reported.
        suiProgressBar3->SetPosition(suiProgressBar3->Max());
        // Has a slot of its own so that the natures come after the units and items and still
        // before CloseBlock0. A Block 0 record added after that call would fall outside its block.
        RunWriters(TSpedSlot::Block0Natures);
        Frame.CloseBlock0();
        RunWriters(TSpedSlot::BlocksBC);
        RunWriters(TSpedSlot::BlockD);
        RunWriters(TSpedSlot::BlockE);
        Frame.EmptyBlock(QStringLiteral("G"));
        RunWriters(TSpedSlot::BlockH);
        rtl::TDateTime periodStart = first_;
        R::ParseShortDate(DataInicialPeriodo, periodStart);
        // Block K is written without data, and only for periods where HasBlockK holds; Block G
        // above is written empty in each run.
        if (R::HasBlockK(periodStart)) Frame.EmptyBlock(QStringLiteral("K"));
        RunWriters(TSpedSlot::Block1);
        // Comes last because the closing block reports on the records of the whole file, so a line
        // added after it would be left out of the counts.
        Frame.Block9([this] { Check(); });
        ShowLines();
    } catch (const rtl::EAbort&) {
        // EAbort has its own handler ahead of the general one, so a stop gives a short message
        // instead of an error text. The partial file is shown to let the user see how far the run
        // got.
        if (started) ShowLines();
        Info(QStringLiteral("Operação abortada!"));
    } catch (const std::exception& e) {
        if (started) ShowLines();
        Info(ShownErrorTexts(e).join(QLatin1Char('\n')));
    }
    // Reached after success, a stop or an error alike, because both handlers end without
    // rethrowing. From here Escape no longer sets Cancelar.
    suiButton1->SetEnabled(true);
    running_ = false;
}

// ---- Identification of the company --------------------------------------------------------------

R::TCompanyRow TcadSpedF::CompanyRow() const
{
    R::TCompanyRow c;
    // Pairs each member of the local row with its column, so that the loop below can copy them
    // all. A new field needs only another pair here, and its column must exist in qryEmpresa.
    const std::pair<QString*, const char*> columns[] = {{&c.RazaoSocial, "RAZAO_SOCIAL"},
                                                        {&c.Fantasia, "FANTASIA"},
                                                        {&c.Cnpj, "CNPJ"},
                                                        {&c.Ie, "IE"},
                                                        {&c.Im, "IM"},
                                                        {&c.Cep, "CEP"},
                                                        {&c.Endereco, "ENDERECO"},
                                                        {&c.Nr, "NR"},
                                                        {&c.Complemento, "COMPLEMENTO"},
                                                        {&c.Bairro, "BAIRRO"},
                                                        {&c.Telefone, "TELEFONE"},
                                                        {&c.FaxSn, "FAX_SN"},
                                                        {&c.Email, "EMAIL"},
                                                        {&c.ContNome, "EMPRESA_CONT_NOME"},
                                                        {&c.ContCpf, "EMPRESA_CONT_CPF"},
                                                        {&c.ContCrc, "EMPRESA_CONT_CRC"},
                                                        {&c.ContCnpjEscr, "EMPRESA_CONT_CNPJ_ESCR"},
                                                        {&c.ContCep, "EMPRESA_CONT_CEP"},
                                                        {&c.ContEndereco, "EMPRESA_CONT_ENDERECO"},
                                                        {&c.ContNumero, "EMPRESA_CONT_NUMERO"},
                                                        {&c.ContComplemento, "EMPRESA_CONT_COMPLEMENTO"},
                                                        {&c.ContBairro, "EMPRESA_CONT_BAIRRO"},
                                                        {&c.ContTelefone, "EMPRESA_CONT_TELEFONE"},
                                                        {&c.ContFaxSn, "EMPRESA_CONT_FAX_SN"},
                                                        {&c.ContEmail, "EMPRESA_CONT_EMAIL"},
                                                        {&c.ContCodIbge, "EMPRESA_CONT_COD_IBGE"}};
    for (const auto& [target, column] : columns) *target = CompanyText(column);
    return c;
}

void TcadSpedF::Abertura()
{
    // The limit handed to OpeningFields is the exclusive one, the day after the period's last
    // date, as DataLimite also holds it.
    rtl::TDateTime first = first_, limit = last_ + 1;
    R::ParseShortDate(DataInicial, first);
    R::ParseShortDate(DataLimite, limit);
    const QString uf = cadSpedDocuments::CompanyState(*dadosF->Dados, CompanyText("ESTADO"));
    Frame.Add(QStringLiteral("0000"), R::OpeningFields(CompanyRow(), first, limit, suiCheckBox2->Checked(), uf));
    Frame.Count(QStringLiteral("0000"), 1);
}

void TcadSpedF::DadosEmpresa()
{
    Frame.Add(QStringLiteral("0005"), R::CompanyFields(CompanyRow()));
    Frame.Count(QStringLiteral("0005"), 1);
}

void TcadSpedF::DadosContador()
{
    Frame.Add(QStringLiteral("0100"), R::AccountantFields(CompanyRow()));
    Frame.Count(QStringLiteral("0100"), 1);
}

void TcadSpedF::Participantes()
{
    cadSpedDocuments::Participantes(*dadosF->Dados, RunOptions(), Frame, [this] { Check(); });
}

void TcadSpedF::R0400()
{
    // The flag is true only while the natures are being written. Check may throw from inside that
    // call, so the catch resets the flag and passes the exception on; otherwise a stopped run
    // would leave it set.
    OrdemPorCFOP = true;
    try {
        cadSpedDocuments::R0400(*dadosF->Dados, RunOptions(), Frame, [this] { Check(); });
    } catch (...) {
        OrdemPorCFOP = false;
        throw;
    }
    OrdemPorCFOP = false;
}

// ---- Units, items and the database's documents -------------------------------------------------

cadSpedDocuments::TRunOptions TcadSpedF::RunOptions() const
{
    // Takes a fresh reading of the screen and the company row on each call, so the writers of one
    // run see the same options only as long as those stay unchanged.
    cadSpedDocuments::TRunOptions o;
    o.Items.BlockH = suiCheckBox1->Checked();
    o.Items.Compras = CheckBox6->Checked();
    // Purchases win if both boxes are ever checked, which backs up the mutual exclusion of the
    // click handlers: the item selection never receives both options.
    o.Items.Vendas = CheckBox7->Checked() && !o.Items.Compras;
    o.Items.ItensSaida = suiCheckBox7->Checked();
    o.Items.FiscalStock = CompanyText("EMPRESA_BO_ESTOQUE_FISCAL") == QStringLiteral("S");
    rtl::TDateTime first = first_, limit = last_ + 1;
    R::ParseShortDate(DataInicialPeriodo, first);
    R::ParseShortDate(DataLimitePeriodo, limit);
    o.First = first;
    o.Limit = limit;
    // toInt gives 0 for empty or non-numeric text, so a blank number of days becomes 0 and raises
    // no error. The same holds for the sales days and the stock year.
    o.ComprasDays = suiEdit1->Text().trimmed().toInt();
    o.VendasDays = suiEdit6->Text().trimmed().toInt();
    o.StockYear = suiComboBox4->Text().trimmed().toInt();
    o.StockMonth = suiComboBox3->ItemIndex() + 1;
    o.CompanyCnpj = CompanyText("CNPJ");
    return o;
}

void TcadSpedF::Unidades()
{
    // The returned list is kept in the form because R0200, C100170 and BlocoH all need it, so this
    // has to run before any of them.
    ListaUnidades = cadSpedDocuments::Unidades(*dadosF->Dados, RunOptions(), Frame, [this] { Check(); });
}

void TcadSpedF::R0200()
{
    cadSpedDocuments::TItemProgress progress;
    // Runs when the row count is known. The position returns to 0 before the new maximum is set,
    // so a position left from a longer earlier pass cannot lie beyond it.
    progress.Opened = [this](int rows) {
        Label16->SetCaption(QStringLiteral("Produtos (") + QString::number(rows) + QStringLiteral(")"));
        suiProgressBar3->SetPosition(0);
        suiProgressBar3->SetMax(rows);
    };
    progress.Step = [this] { suiProgressBar3->SetPosition(suiProgressBar3->Position() + 1); };
    // The statement is kept beside the data for whoever supports the installation.
    progress.Statement = [](const QString& text) { FuncoesU::WriteSupportFile(QStringLiteral("busca.txt"), text); };
    cadSpedDocuments::R0200(
        *dadosF->Dados, RunOptions(), ListaUnidades, Frame, [this] { Check(); }, progress);
}

void TcadSpedF::C100170()
{
    // Starts from the common options but replaces the period with the dates in the two date
    // fields, adding one day to the last so that the limit stays exclusive.
    cadSpedDocuments::TRunOptions o = RunOptions();
    rtl::TDateTime first = first_, last = last_;
    R::ParseShortDate(suiMaskEdit1->Text(), first);
    R::ParseShortDate(suiMaskEdit2->Text(), last);
    o.First = first;
    o.Limit = last + 1;
    // The Label13 caption doubles as a flag. The listing writes the NFC-e output total there, so
    // any text other than "0,00" tells BlocoBC that such documents were staged. A change in how
    // that label is formatted would change this argument.
    const cadSpedDocuments::TBlockCFrame c = cadSpedDocuments::BlocoBC(
        *dadosF->Dados, o, ListaUnidades, Label13->Caption() != QStringLiteral("0,00"), Frame, [this] { Check(); });
    TotalLinhasC += c.Lines;
    Label22->SetCaption(R::Masked(QStringLiteral("########0.00"), c.TotalEntradas.ToDouble()));
    if (!c.Stopped.isEmpty()) {
        Info(c.Stopped);
        // When BlocoBC gives a reason for stopping, the user sees it first and the next Check then
        // ends the run, so the lines written so far still reach the memo.
        Cancelar = true;
    }
}

void TcadSpedF::BlocoD()
{
    rtl::TDateTime first = first_, last = last_;
    R::ParseShortDate(suiMaskEdit1->Text(), first);
    R::ParseShortDate(suiMaskEdit2->Text(), last);
    // Adds the credits found in Block D to the total that BlocoE takes as an argument, so this
    // slot has to run before Block E.
    TotalCreditosICMS += cadSpedDocuments::BlocoD(*dadosF->Dados, first, last + 1, Frame, [this] { Check(); });
}

void TcadSpedF::BlocoE()
{
    rtl::TDateTime first = first_, last = last_;
    R::ParseShortDate(suiMaskEdit1->Text(), first);
    R::ParseShortDate(suiMaskEdit2->Text(), last);
    // Sets the two working texts again from the date fields. Bloco1 reads them later, so this
    // assignment also decides the dates used there.
    DataInicial = suiMaskEdit1->Text();
    DataLimite = R::ShortDate(last + 1);
    cadSpedDocuments::BlocoE(*dadosF->Dados, first, last + 1, TotalCreditosICMS, Frame, [this] { Check(); });
}

void TcadSpedF::BlocoH()
{
    int addQuantity = 0;
    double addPercent = 0;
    QString message;
    // The quantity and percentage are checked only when the inventory is wanted; otherwise both
    // stay 0 and bad text in those fields is ignored. A refused value ends the run with the
    // message that InventoryAdditions supplies.
    if (suiCheckBox1->Checked() &&
        !R::InventoryAdditions(suiEdit3->Text(), suiEdit4->Text(), addQuantity, addPercent, message))
        throw rtl::Exception(message);
    rtl::TDateTime periodStart = first_;
    R::ParseShortDate(suiMaskEdit1->Text(), periodStart);
    cadSpedDocuments::TInventoryProgress progress;
    progress.Opened = [this](int rows) {
        Label16->SetCaption(QStringLiteral("Inventário (") + QString::number(rows) + QStringLiteral(")"));
        suiProgressBar3->SetPosition(0);
        suiProgressBar3->SetMax(rows);
    };
    progress.Step = [this] { suiProgressBar3->SetPosition(suiProgressBar3->Position() + 1); };
    progress.Total = [this](rtl::Currency total) { Label15->SetCaption(R::Money(total)); };
    const cadSpedDocuments::TRunOptions options = RunOptions();
    // Exists only when both the inventory and its Excel copy are selected. A null layout later
    // means there is no workbook to offer.
    std::unique_ptr<R::TInventoryLayout> layout;
    if (suiCheckBox1->Checked() && suiCheckBox4->Checked()) {
        layout = std::make_unique<R::TInventoryLayout>(CompanyText("RAZAO_SOCIAL"), CompanyText("FANTASIA"),
                                                       CompanyText("CNPJ"), suiEdit2->Text(),
                                                       options.Items.Compras || options.Items.Vendas);
        // Collects the products while BlocoH writes them, so the workbook and the SPED records
        // come from the same pass. The lambda refers to the local layout, which outlives the call
        // below.
        progress.Product = [&layout](const QString& code, const QString& name, double quantity, const QString& unit,
                                     double unitValue, const QString& flag) {
            layout->Product(code, name, quantity, unit, unitValue, flag);
        };
    }
    const cadSpedDocuments::TInventory inventory = cadSpedDocuments::BlocoH(
        *dadosF->Dados, options, ListaUnidades, periodStart, addQuantity, addPercent, Frame, [this] { Check(); },
        progress);
    if (suiCheckBox1->Checked()) Label15->SetCaption(R::Money(inventory.Total));
    if (!layout) return;
    layout->Finish();
    // No spreadsheet program to leave the workbook open in: it is written where the user says.
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Salvar Inventário");
    dialog.Filter = QStringLiteral("Pasta de trabalho do Excel|*.xlsx");
    dialog.FileName = QStringLiteral("Inventário.xlsx");
    // Cancelling the dialog gives up only the workbook; the run goes on to the next block.
    if (!dialog.Execute()) return;
    QString error;
    // A workbook that cannot be written does not cost the user the SPED file.
    if (!InventoryWorkbook(*layout).SaveToFile(dialog.FileName, &error)) ShowMessage(error);
}

void TcadSpedF::Bloco1()
{
    // The dates come from DataInicial and DataLimite as BlocoE last set them. limit is exclusive
    // and serves the card query, while last below is the inclusive end date passed to the writer.
    rtl::TDateTime first = first_, limit = last_ + 1;
    R::ParseShortDate(DataInicial, first);
    R::ParseShortDate(DataLimite, limit);
    rtl::TDateTime periodStart = first;
    R::ParseShortDate(DataInicialPeriodo, periodStart);
    rtl::TDateTime last = last_;
    R::ParseShortDate(suiMaskEdit2->Text(), last);
    std::vector<cadSpedDocuments::TCardAdministrator> cards;
    // The card amounts are queried only when the period needs the full block; otherwise the list
    // stays empty and no dialog appears.
    if (R::HasFullBlock1(periodStart)) {
        cards = cadSpedDocuments::CardAdministrators(*dadosF->Dados, first, limit);
        // A single administrator is taken with the amounts found and nobody is asked. With two,
        // the same dialog opens twice, each time filled with the next name and its amounts.
        if (cards.size() > 1) {
            TcadValorCartaoF dialog(this);
            // Iterates by reference, so the amounts read back from the dialog replace those that
            // Bloco1 receives below.
            for (cadSpedDocuments::TCardAdministrator& a : cards) {
                dialog.Label1->SetCaption(a.Name);
                dialog.vCredito->SetText(R::Money(a.Credit));
                dialog.vDebito->SetText(R::Money(a.Debit));
                dialog.ShowModal();
                // The values shown count, however the dialog was closed.
                a.Credit = rtl::RoundCents(rtl::Currency(dialog.vCredito->Mirav_Value()));
                a.Debit = rtl::RoundCents(rtl::Currency(dialog.vDebito->Mirav_Value()));
            }
        }
    }
    cadSpedDocuments::Bloco1(*dadosF->Dados, periodStart, last, cards, Frame, [this] { Check(); });
}

void TcadSpedF::suiButton3Click(TObject*)
{
    TcadEnergiaEletricaF form(this);
    form.ShowModal();
}

// ---- Saving -----------------------------------------------------------------------------------

void TcadSpedF::suiButton2Click(TObject*)
{
    TSaveDialog SaveDialog1;
    SaveDialog1.Title = QStringLiteral("Salvar SPED");
    SaveDialog1.Filter = QStringLiteral("Arquivo texto|*.txt");
    SaveDialog1.FileName = R::ProposedFileName(suiComboBox1->Text(), suiComboBox2->Text());
    if (SaveDialog1.Execute()) SaveDialog1CanClose(SaveDialog1.FileName);
}

void TcadSpedF::SaveDialog1CanClose(const QString& fileName)
{
    // Writes the text the memo holds at this moment, not Frame.Lines, so changes made in the memo
    // are saved too. An existing file is overwritten.
    const QString name = R::WithTxtExtension(fileName);
    QFile f(win::MapFileForWriting(name));
    // The checks run left to right and stop at the first failure. The explicit flush pushes
    // buffered data out while an error can still be reported; a full disk might otherwise show
    // only on closing, after the success message.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(R::FileBytes(suiMemo1->Lines().ToStringList())) < 0 || !f.flush())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + name + QStringLiteral(": ") +
                             f.errorString());
    f.close();
    // Remembered only after a complete write, so suiButton8Click proposes a file that was really
    // saved.
    ArquivoSPED = name;
    Info(QStringLiteral("SPED salvo com sucesso!"));
    suiButton8->SetEnabled(true);
}

// ---- E-mail -----------------------------------------------------------------------------------

TSplashF* TcadSpedF::Waiting()
{
    // Prefers the application's own splash window. Without one, the form creates its own on first
    // use and keeps it. The caller gets a plain pointer and must not delete it.
    if (SplashF) return SplashF;
    if (!waiting_) waiting_ = std::make_unique<TSplashF>();
    return waiting_.get();
}

R::TCompanyMail TcadSpedF::CompanyMail() const
{
    R::TCompanyMail c;
    c.RazaoSocial = CompanyText("RAZAO_SOCIAL");
    c.Fantasia = CompanyText("FANTASIA");
    c.Email = CompanyText("EMAIL");
    c.Cnpj = CompanyText("CNPJ");
    c.Ie = CompanyText("IE");
    c.Cidade = CompanyText("CIDADE");
    c.Estado = CompanyText("ESTADO");
    c.Endereco = CompanyText("ENDERECO");
    c.Nr = CompanyText("NR");
    c.Complemento = CompanyText("COMPLEMENTO");
    c.Bairro = CompanyText("BAIRRO");
    c.Cep = CompanyText("CEP");
    c.Telefone = CompanyText("TELEFONE");
    c.Celular = CompanyText("CELULAR");
    return c;
}

void TcadSpedF::SaveAccountantEmail(const QString& email)
{
    TQuery* empresa = dadosF->qryEmpresa;
    // The code is read first because the query is then closed and reopened to fetch the new
    // address. Reopening loses the position, and without the Locate the rest of the mailing would
    // use the first row's company.
    const int code = empresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
    cadSpedStaging::SaveAccountantEmail(*dadosF->Dados, code, email);
    empresa->Close();
    empresa->Open();
    empresa->Locate(QStringLiteral("COD_EMPRESA"), code, {});
}

void TcadSpedF::PrepareMail(const QString& fromName, const QString& subject, const QString& to)
{
    // The mail settings are read again for each message, so a change in the ini file applies to
    // the next send without reopening the screen.
    const FuncoesU::TIniFiscal ini = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0));
    rvd::TRERuZuze& mail = *dadosF->RERuZuze1;
    // The component is shared through dadosF, so what an earlier message left is cleared first.
    // Callers therefore have to add their attachment after PrepareMail and before SendMail, which
    // sets the body and sends.
    mail.Clear();
    mail.SetSSL(true);
    mail.SetTLS(false);
    mail.Attempts = 3;
    mail.CharSet = rvd::TMailCharset::ISO_8859_1;
    mail.CABundle = FuncoesU::CaBundle();
    mail.From = ini.EmailUser;
    mail.FromName = fromName;
    mail.Host = ini.EmailHost;
    mail.Username = ini.EmailUser;
    mail.Password = ini.EmailPass;
    mail.Port = ini.EmailPort;
    mail.IsHTML = false;
    mail.Subject = subject;
    mail.AddAddress(to, QStringLiteral("Mirav"));
}

void TcadSpedF::RERuZuze1MailProcess(int status)
{
    const QString text = R::MailProgressText(status);
    // A status without a text leaves the previous one on screen. For the others, repaint draws the
    // label at once, since the send would otherwise hold back the normal painting.
    if (text.isEmpty()) return;
    Label9->SetCaption(text);
    Label9->repaint();
    Application->ProcessMessages();
}

void TcadSpedF::SendMail(TButton* button)
{
    // The company row of the login gives the body, whichever company the file was made for.
    dadosF->qryEmpresa->Close();
    // Moves the shared cursor, so text belonging to the chosen company has to be read before this
    // call. Both buttons do so by passing the sender name and subject to PrepareMail first.
    dadosF->PositionEmpresa();
    rvd::TRERuZuze& mail = *dadosF->RERuZuze1;
    mail.Body = R::MailBody(CompanyMail(), suiComboBox1->Text(), suiComboBox2->Text());
    // The component outlives the screen: its progress reaches this screen during this send only.
    mail.OnMailProcess = [this](rvd::TMailStatus s) { RERuZuze1MailProcess(int(s)); };
    // The destructor removes the callback on each way out, including the early return after a
    // failed send. It captures this form, and a later send from elsewhere would otherwise call
    // into a form that may be gone.
    struct TDetach {
        rvd::TRERuZuze& m;
        ~TDetach() { m.OnMailProcess = nullptr; }
    } detach{mail};
    try {
        mail.Send();
    } catch (const std::exception& e) {
        Waiting()->Hide();
        button->SetEnabled(true);
        // An rtl::Exception carries its text as a QString; for other exceptions what() is read as
        // UTF-8. The error ends here, so the button and the splash are restored on this path as
        // well.
        const auto* re = dynamic_cast<const rtl::Exception*>(&e);
        Info(re ? re->Message() : QString::fromUtf8(e.what()));
        return;
    }
    button->SetEnabled(true);
    Waiting()->Hide();
    Info(QStringLiteral("Enviado com sucesso!"));
}

void TcadSpedF::suiButton7Click(TObject*)
{
    if (!QFileInfo(LocalFolder(FilenameEdit2->Text())).isDir()) {
        Info(QStringLiteral("Nenhuma nota emitida no mês informado!"));
        return;
    }
    QString email = CompanyText("EMPRESA_CONT_EMAIL");
    if (!InputQuery(QStringLiteral("Enviar XML"), QStringLiteral("email"), email)) return;
    if (email.trimmed().isEmpty()) {
        Info(QStringLiteral("E-mail não informado!"));
        return;
    }
    // Stores the address before anything is sent, so it is proposed again next time even if this
    // mail fails.
    SaveAccountantEmail(email);
    Waiting()->ShowStatus(QStringLiteral("Enviando XML! Aguarde..."));
    suiButton7->SetEnabled(false);
    // Whatever stops the mail before it is sent hands the screen back.
    struct TRestore {
        TcadSpedF* f;
        // While armed, any exception between here and SendMail hides the splash and enables the
        // button again. SendMail does both itself, so the guard is disarmed just before it is
        // called.
        bool armed = true;
        ~TRestore()
        {
            if (!armed) return;
            f->Waiting()->Hide();
            f->suiButton7->SetEnabled(true);
        }
    } restore{this};
    PrepareMail(QStringLiteral("XML - ") + CompanyText("FANTASIA"),
                R::XmlMailSubject(suiComboBox1->Text(), suiComboBox2->Text(), CompanyText("RAZAO_SOCIAL")), email);

    QString folder = FilenameEdit2->Text();
    // Without the closing backslash the archive lands beside the folder and not inside it:
    // "C:\NFE\202401\" gives a name ending in "202401.zip".
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    FilenameEdit2->SetText(folder);
    const QString local = LocalFolder(folder);
    const QString archive = local + QStringLiteral(".zip");
    // Removes the archive of an earlier send, so that old content cannot end up in this one.
    QFile::remove(archive);
    rvd::TRvdZip zip;
    zip.ZipFileName = archive;
    if (!folder.trimmed().isEmpty() && QFileInfo(local).isDir()) {
        // Runs outside the SPED run, so it pumps events for each entry itself instead of calling
        // Check. An exception from here, or from a document that cannot be read, ends the mailing
        // through the guard above.
        cadSpedStaging::AddXmlFiles(local, RvdNFe1->NotasFiscais(), zip, [this](const QString& name) {
            if (!name.isEmpty()) Label9->SetCaption(QStringLiteral("XML ") + name);
            Application->ProcessMessages();
            if (Cancelar) {
                Cancelar = false;
                throw rtl::EAbort();
            }
        });
        if (zip.Count() > 0 && !zip.Save()) throw rtl::Exception(zip.LastError());
    }
    dadosF->RERuZuze1->AddAttachment(archive);
    restore.armed = false;
    SendMail(suiButton7);
}

void TcadSpedF::suiButton8Click(TObject*)
{
    // Proposes the file saved last, but the path can be edited, so it is checked again below
    // before it is archived.
    QString file = ArquivoSPED;
    if (!InputQuery(QStringLiteral("Enviar SPED"), QStringLiteral("Caminho SPED"), file)) return;
    QString email = CompanyText("EMPRESA_CONT_EMAIL");
    if (!InputQuery(QStringLiteral("Enviar SPED"), QStringLiteral("email"), email)) return;
    if (email.trimmed().isEmpty()) {
        Info(QStringLiteral("E-mail não informado!"));
        return;
    }
    SaveAccountantEmail(email);
    suiButton8->SetEnabled(false);
    Waiting()->ShowStatus(QStringLiteral("Enviando SPED! Aguarde..."));
    PrepareMail(QStringLiteral("SPED - ") + CompanyText("FANTASIA"),
                R::SpedMailSubject(suiComboBox1->Text(), suiComboBox2->Text(), CompanyText("RAZAO_SOCIAL")), email);

    const QString text = win::MapPath(file);
    rvd::TRvdZip zip;
    zip.ClearList();
    // The archive is created in the working folder under a name derived from the file, not beside
    // the SPED file itself.
    zip.ZipFileName = QDir(dadosF->WorkingFolder()).filePath(R::SpedArchiveName(file));
    if (!QFileInfo(text).isFile()) {
        // No guard object is used here, so this return and the one after a failed Save each undo
        // the waiting state by hand. Another early exit needs the same two calls.
        Waiting()->Hide();
        suiButton8->SetEnabled(true);
        Info((QStringLiteral("Arquivo não encontrado: ") + file).toUpper());
        return;
    }
    zip.AddFile(text);
    if (!zip.Save()) {
        Waiting()->Hide();
        suiButton8->SetEnabled(true);
        Info(zip.LastError().toUpper());
        return;
    }
    QFile::remove(text);
    dadosF->RERuZuze1->AddAttachment(zip.ZipFileName);
    SendMail(suiButton8);
}
