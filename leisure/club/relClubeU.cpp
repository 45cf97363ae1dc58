/*
 * Filter forms turn ticks, radio choices and a typed period into relClubeRules filters, and the
 * lines those rules read become a report spec of column titles, text rows and captions. ShowSpec
 * adds the login and logo, builds a TrelClubeF over an in-memory copy of the rows and passes its
 * QuickRep1 to the function held by ShowReport. The report counts rows while it prints, so its
 * totals depend on the order in which the bands fire. RegisterActions ties the forms to the
 * console's actions; the search form at the end prints nothing and only edits the console's
 * screening search.
 */
#include "leisure/club/relClubeU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/club/cadContratoClubeU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace {

namespace RR = relClubeRules;

// Labels are a fixed 16 high and unnamed. An empty caption is used where the caller then sets
// OnPrint, which supplies the text while the band prints.
TQRLabel* Text(TQRBand* band, double x, double y, double w, const QString& caption, bool bold = false, int size = 8)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(x, y, w, 16);
    l->Font.Size = size;
    l->Font.Bold = bold;
    return l;
}

// Pads with zeros up to a minimum width and does not cut longer numbers: Counted(7, 4) gives
// "0007", Counted(7, 1) gives "7" and Counted(12345, 4) gives "12345".
QString Counted(int n, int digits) { return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')); }

// Boxes start ticked unless told otherwise, so an untouched filter leaves nearly everything in;
// chkNB is the one that passes false. The state is set before the caller can attach OnClick, so
// creating a box runs no handler of these forms.
TCheckBox* Tick(QWidget* parent, const char* name, const QString& caption, vcl::TBounds b, bool on = true)
{
    auto* c = vcl::Make<TCheckBox>(parent, QString::fromLatin1(name), caption, b);
    c->SetChecked(on);
    return c;
}

// Buttons start unselected, so the default of each set is the one created with on = true. The
// parent matters, because radio buttons exclude each other among those with the same parent.
TRadioButton* Choice(QWidget* parent, const char* name, const QString& caption, vcl::TBounds b, bool on = false)
{
    auto* r = vcl::Make<TRadioButton>(parent, QString::fromLatin1(name), caption, b);
    r->SetChecked(on);
    return r;
}

// Gives an empty login when the data module does not exist, so a report can still be built without
// it.
QString Login() { return dadosF ? dadosF->UserLogin : QString(); }

// Common last step of the report screens. It fills Login and LogoFile, which the screens leave
// unset, and takes the spec by value so that it can be moved into the report.
void ShowSpec(TrelClubeF::TSpec spec)
{
    spec.Login = Login();
    spec.LogoFile = relClubeReports::CompanyLogo();
    // The report lives on the stack and is destroyed when this function returns, so the function
    // called next must be done with QuickRep1 by then.
    TrelClubeF report(std::move(spec));
    relClubeReports::ShowReport()(*report.QuickRep1);
}

} // namespace

// ---- The report frame ------------------------------------------------------------------------

TrelClubeF::TrelClubeF(TSpec spec) : spec_(std::move(spec))
{
    // The field names are built in the same order as the values of each row below: COLUNA0
    // upwards, then GRUPO, then ROW. Adding a field means changing both places, since values are
    // matched to names by position.
    QStringList fields;
    for (size_t i = 0; i < spec_.Columns.size(); ++i) fields << QStringLiteral("COLUNA%1").arg(i);
    fields << QStringLiteral("GRUPO");
    std::vector<QVariantList> rows;
    for (size_t r = 0; r < spec_.Rows.size(); ++r) {
        QVariantList row;
        // The loop runs one step past the last column to pick up the group value. A screening row
        // has 9 columns and 10 strings, so index 9 becomes GRUPO. A card row has just 9 strings,
        // and value(9) then yields an empty string instead of failing.
        for (size_t i = 0; i <= spec_.Columns.size(); ++i) row << spec_.Rows[r].value(int(i));
        // The row's index in spec_.Rows travels with it as ROW, so the detail band can report
        // which rows were printed.
        row << int(r);
        rows.push_back(row);
    }
    fields << QStringLiteral("ROW");
    // The report gets a plain pointer to these rows, so rows_ has to outlive QuickRep1; the
    // destructor keeps that order.
    rows_ = std::make_unique<TQRMemoryRows>(fields, std::move(rows));
    QuickRep1 = new TQuickRep(spec_.Name);
    QuickRep1->ReportTitle = spec_.Title;
    QuickRep1->SetRowSource(rows_.get());
    // Both counters start again with each run of the report. Without this, running the same report
    // a second time would add its rows to the totals of the first run.
    QuickRep1->BeforePrint = [this](bool&) {
        printed_.clear();
        groupCount_ = 0;
    };

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    // Running vertical position in the page header. With a logo it goes 0, 60, 104, and without
    // one 0, 44. Ungrouped reports add 18 for the column titles, so the band ends up 124 or 64
    // high; grouped ones give 106 or 46.
    double top = 0;
    // Space for the logo is taken only when there is a file name; CompanyLogo returns an empty one
    // if the file does not exist, so the header then closes up.
    if (!spec_.LogoFile.isEmpty()) {
        auto* logo = header->Add<TQRImage>(QString());
        logo->SetBounds(0, 0, 718, 56);
        logo->LoadFromFile(spec_.LogoFile);
        top = 60;
    }
    Text(header, 0, top, 400,
         QStringLiteral("Data: ") + rtl::DateToStr(spec_.Now) + QStringLiteral(" Hora: ") +
             rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), spec_.Now));
    auto* page = header->Add<TQRSysData>(QString(), qrsPageNumber);
    page->Text = QStringLiteral("Página:");
    page->SetBounds(560, top, 158, 16);
    page->Alignment = taRightJustify;
    page->Font.Size = 8;
    auto* title = Text(header, 0, top + 20, 718, spec_.Title, true, 11);
    title->Alignment = taCenter;
    top += 44;
    // Column titles are drawn by one helper because they go either into the page header or into
    // the group header, at the same Left and Width as the detail values.
    auto titles = [this](TQRBand* band, double y) {
        for (const TColumn& c : spec_.Columns) Text(band, c.Left, y, c.Width, c.Caption, true);
    };
    // A grouped report leaves the titles out here, as its group header carries them under the
    // group's name.
    if (!spec_.Grouped) {
        titles(header, top);
        top += 18;
    }
    header->Height = top + 2;

    if (spec_.Grouped) {
        // A new group begins when GRUPO changes from one row to the next. Rows are not sorted
        // here, so the rules must deliver the rows of one group together, or the group would show
        // up more than once with partial counts.
        TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("GRUPO"));
        // Repeats the group's name and the column titles when a group runs on to another page; the
        // page header of a grouped report has no titles to fall back on.
        group->ReprintOnNewPage = true;
        group->Height = 40;
        auto* name = Text(group, 0, 2, 500, QString(), true, 9);
        // The name is read while the band prints, when rows_ stands on a row of that group; at
        // construction there is no current row to take it from.
        name->OnPrint = [this](QString& v) {
            v = spec_.GroupCaption + rows_->Value(QStringLiteral("GRUPO")).toString();
        };
        titles(group, 22);
        TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
        footer->Height = 22;
        group->FooterBand = footer;
        auto* count = Text(footer, 0, 3, 300, QString(), true);
        count->OnPrint = [this](QString& v) {
            v = spec_.FooterCaption + QLatin1Char(' ') + Counted(groupCount_, spec_.CountDigits);
        };
        // The count is cleared once the footer has printed it. The group header would be the wrong
        // place, because it can be reprinted on a new page in the middle of a group and would lose
        // the rows counted so far.
        footer->AfterPrint = [this](bool) { groupCount_ = 0; };
    }

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 16;
    // Runs before a detail row prints and feeds both totals: printed_ collects row indexes in
    // print order for the summary, and groupCount_ counts rows for the group footer.
    detail->BeforePrint = [this](bool&) {
        printed_.push_back(rows_->Value(QStringLiteral("ROW")).toInt());
        ++groupCount_;
    };
    for (size_t i = 0; i < spec_.Columns.size(); ++i) {
        auto* v = Text(detail, spec_.Columns[i].Left, 0, spec_.Columns[i].Width, QString());
        // The field name is built once per column and copied into the handler, which runs long
        // after the loop variable is gone.
        const QString field = QStringLiteral("COLUNA%1").arg(i);
        v->OnPrint = [this, field](QString& value) { value = rows_->Value(field).toString(); };
    }

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 22;
    Text(summary, 0, 4, 160, spec_.SummaryCaption, true);
    auto* total = Text(summary, 164, 4, 554, QString(), true);
    // Evaluated when the summary prints, after the detail rows, so printed_ is complete. A spec
    // with its own SummaryText turns the indexes into text; otherwise the number of printed rows
    // is shown, padded to CountDigits.
    total->OnPrint = [this](QString& v) {
        v = spec_.SummaryText ? spec_.SummaryText(printed_) : Counted(int(printed_.size()), spec_.CountDigits);
    };

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    Text(footer, 0, 2, 718, RR::FooterText(spec_.Login));
}

TrelClubeF::~TrelClubeF()
{
    // The report goes first because it still holds the pointer to rows_ given in the constructor.
    delete QuickRep1;
    rows_.reset();
}

namespace relClubeReports {

// Returns a reference to one shared function object, so assigning to the result changes how later
// reports are shown. The default opens the preview. A replacement must not keep the report it
// receives, since ShowSpec destroys it on return.
std::function<void(TQuickRep&)>& ShowReport()
{
    static std::function<void(TQuickRep&)> show = [](TQuickRep& r) { r.Preview(); };
    return show;
}

// Path of the company's image, or empty when there is no data module, no company query, no IMAGEM
// field, a blank name or no such file. Callers treat empty as "no logo" and need no check of their
// own.
QString CompanyLogo()
{
    if (!dadosF) return {};
    // The company record has to be positioned before IMAGEM is read, as the field gives the value
    // of the current record.
    dadosF->PositionEmpresa();
    TField* f = dadosF->qryEmpresa ? dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM")) : nullptr;
    const QString name = f ? f->AsString().trimmed() : QString();
    if (name.isEmpty()) return {};
    const QString path = win::MapPath(name);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace relClubeReports

// ---- The period fields -----------------------------------------------------------------------

TfilPeriodoF::TfilPeriodoF(QWidget* owner) : TForm(owner)
{
    vcl::TLabels label(this, 18, 100);
    label(QStringLiteral("Período:"), 12, 10);
    edtInicio = vcl::Make<TFlatEdit>(this, QStringLiteral("edtInicio"), {12, 30, 100, 24});
    edtInicio->SetMirav_Tipo(Tmiravtipo::Data);
    edtFim = vcl::Make<TFlatEdit>(this, QStringLiteral("edtFim"), {122, 30, 100, 24});
    edtFim->SetMirav_Tipo(Tmiravtipo::Data);
    // Starts ticked, which matches the two date fields being empty.
    chkQualquer = Tick(this, "chkQualquer", QStringLiteral("Qualqer período"), {232, 32, 150, 20});
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Visualizar"), {12, 0, 120, 30});
    edtInicio->OnExit = [this](TObject*) { edtInicioExit(); };
    edtFim->OnExit = [this](TObject*) { edtFimExit(); };
    chkQualquer->OnClick = [this](TObject*) { chkQualquerClick(); };
}

// Uses Clock when one is set, otherwise the system time. The console hands over its own clock this
// way, so the filter's "today" and the printed date agree with it.
rtl::TDateTime TfilPeriodoF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Leaving the start field with a valid date switches off "any period" and proposes the end,
// replacing whatever edtFim held: a start on 10 March proposes 9 April. Empty or unreadable text
// changes nothing.
void TfilPeriodoF::edtInicioExit()
{
    rtl::TDateTime start = 0;
    if (!rtl::TryStrToDate(edtInicio->Text().trimmed(), start)) return;
    chkQualquer->SetChecked(false);
    edtFim->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), RR::PeriodEnd(start)));
}

// Tests the start date, not the end just left, because Period ignores an end without a valid
// start; such an end must not untick "any period".
void TfilPeriodoF::edtFimExit()
{
    rtl::TDateTime start = 0;
    if (rtl::TryStrToDate(edtInicio->Text().trimmed(), start)) chkQualquer->SetChecked(false);
}

void TfilPeriodoF::chkQualquerClick()
{
    // Only ticking empties the dates. Unticking happens in the exit handlers right after a date
    // was typed, and clearing then would wipe that date.
    if (!chkQualquer->Checked()) return;
    edtInicio->SetText(QString());
    edtFim->SetText(QString());
}

// Reads the date texts and not the tick box, which works because ticking the box empties them.
// Without a valid start both ends stay unset, even if an end was typed; a start alone gives a
// period with no End.
RR::TPeriod TfilPeriodoF::Period() const
{
    RR::TPeriod p;
    rtl::TDateTime start = 0, end = 0;
    if (!rtl::TryStrToDate(edtInicio->Text().trimmed(), start)) return p;
    // DateOf drops any time of day, so the bounds are whole days.
    p.Start = rtl::DateOf(start);
    if (rtl::TryStrToDate(edtFim->Text().trimmed(), end)) p.End = rtl::DateOf(end);
    return p;
}

// ---- Cards -----------------------------------------------------------------------------------

TfilCarteirinhasF::TfilCarteirinhasF(QWidget* owner, TDatabase* db) : TfilPeriodoF(owner)
{
    // Without a database argument the main one is used, and then dadosF must already exist. The
    // console opens its filters this way. The other report filters follow the same rule.
    db_ = db ? db : dadosF->Dados;
    setObjectName(QStringLiteral("filCarteirinhasF"));
    SetCaption(QStringLiteral("Filtro de Carteirinhas"));
    SetClientSize(400, 250);
    SetPosition(poScreenCenter);
    vcl::MakeLabel(this, QStringLiteral(" Ordernar por "), {12, 62, 120, 18});
    rbData = Choice(this, "rbData", QStringLiteral("Data Carteirinha"), {12, 82, 140, 20}, true);
    rbValidade = Choice(this, "rbValidade", QStringLiteral("Validade"), {160, 82, 100, 20});
    chkVencidas = Tick(this, "chkVencidas", QStringLiteral("Vencidas"), {12, 112, 110, 20});
    chkAtivas = Tick(this, "chkAtivas", QStringLiteral("Ativas"), {128, 112, 110, 20});
    chkPendentes = Tick(this, "chkPendentes", QStringLiteral("Pendentes"), {244, 112, 110, 20});
    chkEntregues = Tick(this, "chkEntregues", QStringLiteral("Entregues"), {12, 142, 110, 20});
    chkNaoEntregues = Tick(this, "chkNaoEntregues", QStringLiteral("Não Entregues"), {128, 142, 120, 20});
    chkNB = Tick(this, "chkNB", QStringLiteral("N.B"), {256, 142, 80, 20}, false);
    FlatButton2->SetBounds(268, 204, 120, 32);
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DoCreate();
}

// Copies the controls into a plain filter, so the rules never see widgets. Of the two order
// buttons only rbValidade is read, since its being off means ordering by card date.
RR::TCardFilter TfilCarteirinhasF::Filter() const
{
    RR::TCardFilter f;
    f.Period = Period();
    f.ByValidity = rbValidade->Checked();
    f.Vencidas = chkVencidas->Checked();
    f.Ativas = chkAtivas->Checked();
    f.Pendentes = chkPendentes->Checked();
    f.Entregues = chkEntregues->Checked();
    f.NaoEntregues = chkNaoEntregues->Checked();
    f.NB = chkNB->Checked();
    return f;
}

void TfilCarteirinhasF::FlatButton2Click(TObject*)
{
    const RR::TCardFilter f = Filter();
    const QList<RR::TCardLine> lines = RR::CardLines(*db_, f, Now());
    TrelClubeF::TSpec s;
    s.Name = QStringLiteral("relCarteirinhasF");
    s.Title = RR::CardTitle(f);
    s.Now = Now();
    s.Columns = {{QStringLiteral("Início"), 0, 62},     {QStringLiteral("Valor"), 64, 58},
                 {QStringLiteral("Validade"), 124, 62}, {QStringLiteral("Tempo"), 188, 60},
                 {QStringLiteral("Status"), 250, 62},   {QStringLiteral("Cliente"), 314, 200},
                 {QStringLiteral("Restante"), 516, 60}, {QStringLiteral("Número"), 578, 72},
                 {QStringLiteral("Entreg."), 652, 66}};
    // One row is added per card, in the same order and with none skipped. The summary relies on
    // this, as it uses row indexes to look up entries in lines.
    for (const RR::TCardLine& l : lines)
        s.Rows.push_back(
            {l.Inicio, l.Valor, l.Validade, l.Tempo, l.Status, l.Cliente, l.Restante, l.Numero, l.Entregue});
    s.SummaryCaption = QStringLiteral("Total de Carteirinhas:");
    // Recounts the cards by status from the rows that were printed: indexes 0, 1 and 2 count
    // lines[0] to lines[2]. The list is captured by value, so the function does not depend on this
    // method's local variable.
    s.SummaryText = [lines](const std::vector<int>& printed) {
        RR::TCardCounts c;
        for (int i : printed) c.Count(lines[i]);
        return c.Text();
    };
    ShowSpec(std::move(s));
}

// ---- Screenings ------------------------------------------------------------------------------

TfilTriagemF::TfilTriagemF(QWidget* owner, TDatabase* db) : TfilPeriodoF(owner)
{
    db_ = db ? db : dadosF->Dados;
    setObjectName(QStringLiteral("filTriagemF"));
    SetCaption(QStringLiteral("Filtro de Triagem de Pele"));
    SetClientSize(520, 330);
    SetPosition(poScreenCenter);
    vcl::MakeLabel(this, QStringLiteral(" Filtrar/Ordernar por Data "), {12, 62, 200, 18});
    rbExame = Choice(this, "rbExame", QStringLiteral("Exame"), {12, 82, 90, 20}, true);
    rbValidade = Choice(this, "rbValidade", QStringLiteral("Validade"), {110, 82, 90, 20});
    // The panels below group the ticks visually, and positions inside them are relative to the
    // panel, not to the form.
    auto* cobranca = vcl::Make<TPanel>(this, QStringLiteral("gbCobranca"), {12, 110, 160, 86});
    vcl::MakeLabel(cobranca, QStringLiteral(" Cobrança "), {4, 2, 150, 18});
    chkRecebidas = Tick(cobranca, "chkRecebidas", QStringLiteral("Recebidas"), {4, 20, 150, 20});
    chkAReceber = Tick(cobranca, "chkAReceber", QStringLiteral("À Receber"), {4, 42, 150, 20});
    chkSemCobranca = Tick(cobranca, "chkSemCobranca", QStringLiteral("Sem cobrança"), {4, 64, 150, 20});
    auto* status = vcl::Make<TPanel>(this, QStringLiteral("gbStatus"), {180, 110, 160, 86});
    vcl::MakeLabel(status, QStringLiteral(" Status "), {4, 2, 150, 18});
    chkAprovadas = Tick(status, "chkAprovadas", QStringLiteral("Aprovadas"), {4, 20, 150, 20});
    chkReprovadas = Tick(status, "chkReprovadas", QStringLiteral("Reprovadas"), {4, 42, 150, 20});
    chkAguardando = Tick(status, "chkAguardando", QStringLiteral("Aguardando"), {4, 64, 150, 20});
    auto* periodo = vcl::Make<TPanel>(this, QStringLiteral("gbPeriodo"), {348, 110, 160, 86});
    vcl::MakeLabel(periodo, QStringLiteral(" Período "), {4, 2, 150, 18});
    chkVencidas = Tick(periodo, "chkVencidas", QStringLiteral("Vencidas"), {4, 20, 150, 20});
    chkAVencer = Tick(periodo, "chkAVencer", QStringLiteral("À Vencer"), {4, 42, 150, 20});
    auto* tipo = vcl::Make<TPanel>(this, QStringLiteral("gbTipo"), {12, 202, 328, 64});
    vcl::MakeLabel(tipo, QStringLiteral(" Tipo Associação "), {4, 2, 200, 18});
    chkTitular = Tick(tipo, "chkTitular", QStringLiteral("Títular"), {4, 20, 100, 20});
    chkDependente = Tick(tipo, "chkDependente", QStringLiteral("Dependente"), {110, 20, 110, 20});
    chkParente = Tick(tipo, "chkParente", QStringLiteral("Parente"), {4, 42, 100, 20});
    chkConvidado = Tick(tipo, "chkConvidado", QStringLiteral("Convidado"), {110, 42, 110, 20});
    // This panel is more than a frame: being the parent of the three grouping buttons, it keeps
    // them a separate radio set from rbExame and rbValidade, which sit on the form. With one
    // common parent, choosing a grouping would clear the date choice.
    auto* agrupar = vcl::Make<TPanel>(this, QStringLiteral("gbAgrupar"), {348, 202, 160, 86});
    vcl::MakeLabel(agrupar, QStringLiteral("Agrupar por"), {4, 2, 150, 18});
    rbStatus = Choice(agrupar, "rbStatus", QStringLiteral("Status"), {4, 20, 150, 20}, true);
    rbAssociacao = Choice(agrupar, "rbAssociacao", QStringLiteral("Associação"), {4, 42, 150, 20});
    rbCobranca = Choice(agrupar, "rbCobranca", QStringLiteral("Cobrança"), {4, 64, 150, 20});
    vcl::MakeLabel(this, QStringLiteral(" Exames Renovados "), {12, 272, 160, 18});
    chkNaoListar = Tick(this, "chkNaoListar", QStringLiteral("Não Listar"), {12, 292, 120, 20});
    FlatButton2->SetBounds(388, 292, 120, 32);
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DoCreate();
}

RR::TScreeningFilter TfilTriagemF::Filter() const
{
    RR::TScreeningFilter f;
    f.Period = Period();
    f.ByValidity = rbValidade->Checked();
    f.Recebidas = chkRecebidas->Checked();
    f.AReceber = chkAReceber->Checked();
    f.SemCobranca = chkSemCobranca->Checked();
    f.Aprovadas = chkAprovadas->Checked();
    f.Reprovadas = chkReprovadas->Checked();
    f.Aguardando = chkAguardando->Checked();
    f.Vencidas = chkVencidas->Checked();
    f.AVencer = chkAVencer->Checked();
    f.Titular = chkTitular->Checked();
    f.Dependente = chkDependente->Checked();
    f.Parente = chkParente->Checked();
    f.Convidado = chkConvidado->Checked();
    // Status is the fallback as well as the default, so a grouping is set even if neither of the
    // other two buttons is on.
    f.GroupBy = rbAssociacao->Checked() ? RR::TGroupBy::Associacao
                : rbCobranca->Checked() ? RR::TGroupBy::Cobranca
                                        : RR::TGroupBy::Status;
    f.NaoListar = chkNaoListar->Checked();
    return f;
}

void TfilTriagemF::FlatButton2Click(TObject*)
{
    const RR::TScreeningFilter f = Filter();
    TrelClubeF::TSpec s;
    s.Name = QStringLiteral("relTriagemF");
    s.Title = RR::ScreeningTitle(f);
    s.Now = Now();
    // The value grouped by already stands in the group heading, so its column is titled "Receb."
    // instead. Grouped by status the columns read Receb. and Associação, by association Status and
    // Receb., and by charge Status and Associação. The titles must stay in step with what
    // ScreeningLines puts in StatusColumn and AssociacaoColumn.
    const QString statusTitle = f.GroupBy == RR::TGroupBy::Status ? QStringLiteral("Receb.") : QStringLiteral("Status");
    const QString associationTitle =
        f.GroupBy == RR::TGroupBy::Associacao ? QStringLiteral("Receb.") : QStringLiteral("Associação");
    s.Columns = {{QStringLiteral("Dt.Exame"), 0, 62},
                 {QStringLiteral("Valor"), 64, 56},
                 {QStringLiteral("Validade"), 122, 62},
                 {QStringLiteral("Tempo"), 186, 56},
                 {statusTitle, 244, 90},
                 {QStringLiteral("Cliente"), 336, 170},
                 {QStringLiteral("Restante"), 508, 56},
                 {QStringLiteral("Carteirinha"), 566, 70},
                 {associationTitle, 638, 80}};
    // Nine strings match the nine columns and the tenth, Group, lands in GRUPO. A new column has
    // to be inserted before Group in this list, otherwise the group value would print as a column.
    for (const RR::TScreeningLine& l : RR::ScreeningLines(*db_, f, Now()))
        s.Rows.push_back({l.DtExame, l.Valor, l.Validade, l.Tempo, l.StatusColumn, l.Cliente, l.Restante, l.Carteirinha,
                          l.AssociacaoColumn, l.Group});
    s.Grouped = true;
    s.GroupCaption = QStringLiteral("GRUPO: ");
    s.FooterCaption = QStringLiteral("Total de Exames:");
    s.SummaryCaption = QStringLiteral("Total Geral:");
    ShowSpec(std::move(s));
}

// ---- Members ---------------------------------------------------------------------------------

TfilAssociadosF::TfilAssociadosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("filAssociadosF"));
    SetCaption(QStringLiteral("Clientes"));
    SetClientSize(360, 200);
    SetPosition(poScreenCenter);
    chkTitularesAtivos = Tick(this, "chkTitularesAtivos", QStringLiteral("Titulares Ativos"), {12, 12, 160, 20});
    chkDependentesAtivos = Tick(this, "chkDependentesAtivos", QStringLiteral("Dependentes Ativos"), {180, 12, 170, 20});
    chkTitularesInativos = Tick(this, "chkTitularesInativos", QStringLiteral("Titulares Inativos"), {12, 40, 160, 20});
    chkDependentesInativos =
        Tick(this, "chkDependentesInativos", QStringLiteral("Dependentes Inativos"), {180, 40, 170, 20});
    chkConvidadosAmigo = Tick(this, "chkConvidadosAmigo", QStringLiteral("Convidados Amigo"), {12, 68, 160, 20});
    chkConvidadoParente = Tick(this, "chkConvidadoParente", QStringLiteral("Convidado Parente"), {180, 68, 170, 20});
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Visualizar"), {228, 156, 120, 32});
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DoCreate();
}

// Each tick is passed on independently; the form does not insist on at least one, so an all-false
// filter can reach MemberLines.
RR::TMembersFilter TfilAssociadosF::Filter() const
{
    RR::TMembersFilter f;
    f.TitularesAtivos = chkTitularesAtivos->Checked();
    f.DependentesAtivos = chkDependentesAtivos->Checked();
    f.TitularesInativos = chkTitularesInativos->Checked();
    f.DependentesInativos = chkDependentesInativos->Checked();
    f.ConvidadosAmigo = chkConvidadosAmigo->Checked();
    f.ConvidadoParente = chkConvidadoParente->Checked();
    return f;
}

void TfilAssociadosF::FlatButton2Click(TObject*)
{
    TrelClubeF::TSpec s;
    s.Name = QStringLiteral("relClientesClubF");
    s.Title = QStringLiteral("RELATÓRIO DE ASSOCIADOS");
    s.Now = Clock ? Clock() : rtl::Now();
    s.Columns = {{QStringLiteral("Nome"), 0, 200},           {QStringLiteral("Status"), 202, 60},
                 {QStringLiteral("Carteirinha"), 264, 72},   {QStringLiteral("Parentesco"), 338, 100},
                 {QStringLiteral("Último Acesso"), 440, 80}, {QStringLiteral("Titular"), 522, 196}};
    // Tipo is the seventh string after six columns, so it is not printed as a column but becomes
    // the group heading.
    for (const RR::TMemberLine& l : RR::MemberLines(*db_, Filter()))
        s.Rows.push_back({l.Nome, l.Status, l.Carteirinha, l.Parentesco, l.UltimoAcesso, l.Titular, l.Tipo});
    s.Grouped = true;
    s.GroupCaption = QStringLiteral("Grupo: ");
    s.FooterCaption = QStringLiteral("Total Grupo:");
    // A width of 1 prints group and grand totals without leading zeros, so 7 members show as "7".
    s.CountDigits = 1;
    s.SummaryCaption = QStringLiteral("Total Geral:");
    ShowSpec(std::move(s));
}

// ---- Blocked customers -----------------------------------------------------------------------

TfilClientesBloqueadosF::TfilClientesBloqueadosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("filClientesBloqueadosF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(360, 220);
    SetPosition(poScreenCenter);
    vcl::MakeLabel(this, QStringLiteral(" Motivo "), {12, 8, 100, 18});
    chkPortaria = Tick(this, "chkPortaria", QStringLiteral(" Portaria"), {12, 28, 110, 20});
    chkVencido = Tick(this, "chkVencido", QStringLiteral(" Vencido"), {128, 28, 110, 20});
    chkCancelado = Tick(this, "chkCancelado", QStringLiteral(" Cancelado"), {244, 28, 110, 20});
    chkTransferido = Tick(this, "chkTransferido", QStringLiteral(" Transferido"), {12, 52, 110, 20});
    chkFinanceiro = Tick(this, "chkFinanceiro", QStringLiteral(" Financeiro"), {128, 52, 110, 20});
    chkOutros = Tick(this, "chkOutros", QStringLiteral(" Outros"), {244, 52, 110, 20});
    vcl::MakeLabel(this, QStringLiteral(" Ordem "), {12, 86, 100, 18});
    rbNome = Choice(this, "rbNome", QStringLiteral("Nome"), {12, 106, 100, 20}, true);
    rbMotivo = Choice(this, "rbMotivo", QStringLiteral("Motivo / Nome"), {120, 106, 140, 20});
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Visualizar"), {228, 176, 120, 32});
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DoCreate();
}

RR::TBlockedFilter TfilClientesBloqueadosF::Filter() const
{
    RR::TBlockedFilter f;
    f.Portaria = chkPortaria->Checked();
    f.Vencido = chkVencido->Checked();
    f.Cancelado = chkCancelado->Checked();
    f.Transferido = chkTransferido->Checked();
    f.Financeiro = chkFinanceiro->Checked();
    f.Outros = chkOutros->Checked();
    // With rbMotivo off the order is by name, the button that starts selected.
    f.ByReason = rbMotivo->Checked();
    return f;
}

// An ungrouped list without a SummaryText: the four strings match the four columns, GRUPO stays
// empty and the summary shows the plain number of rows printed.
void TfilClientesBloqueadosF::FlatButton2Click(TObject*)
{
    TrelClubeF::TSpec s;
    s.Name = QStringLiteral("relClientesBloqueadosF");
    s.Title = QStringLiteral("RELATÓRIO DE CLIENTES BLOQUEADOS");
    s.Now = Clock ? Clock() : rtl::Now();
    s.Columns = {{QStringLiteral("Cliente"), 0, 220},
                 {QStringLiteral("Telefone"), 222, 90},
                 {QStringLiteral("Observação"), 314, 300},
                 {QStringLiteral("Motivo"), 616, 102}};
    for (const RR::TBlockedLine& l : RR::BlockedLines(*db_, Filter()))
        s.Rows.push_back({l.Cliente, l.Telefone, l.Observacao, l.Motivo});
    s.SummaryCaption = QStringLiteral("Total de Clientes:");
    s.CountDigits = 1;
    ShowSpec(std::move(s));
}

// ---- The console's screening search ----------------------------------------------------------

TfilTriagem2F::TfilTriagem2F(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("filTriagem2F"));
    SetCaption(QStringLiteral("Filtrar Triagem de Pele"));
    SetClientSize(460, 250);
    SetPosition(poScreenCenter);
    vcl::MakeLabel(this, QStringLiteral(" Data da Triagem "), {12, 6, 200, 18});
    MonthCalendar1 = vcl::Make<TMonthCalendar>(this, QStringLiteral("MonthCalendar1"), {12, 26, 240, 180});
    vcl::MakeLabel(this, QStringLiteral(" Status "), {264, 6, 100, 18});
    chkAprovadas = Tick(this, "chkAprovadas", QStringLiteral("Aprovadas"), {264, 26, 180, 20});
    chkReprovadas = Tick(this, "chkReprovadas", QStringLiteral("Reprovadas"), {264, 48, 180, 20});
    chkAguardando = Tick(this, "chkAguardando", QStringLiteral("Aguardando"), {264, 70, 180, 20});
    vcl::MakeLabel(this, QStringLiteral(" Cobrança "), {264, 96, 100, 18});
    chkRecebidas = Tick(this, "chkRecebidas", QStringLiteral("Recebidas"), {264, 116, 180, 20});
    chkAReceber = Tick(this, "chkAReceber", QStringLiteral("À Receber"), {264, 138, 180, 20});
    chkVencidas = Tick(this, "chkVencidas", QStringLiteral("Vencidas"), {264, 164, 90, 20});
    chkAVencer = Tick(this, "chkAVencer", QStringLiteral("A Vencer"), {356, 164, 90, 20});
    btnOK = vcl::Make<TButton>(this, QStringLiteral("btnOK"), QStringLiteral("OK"), {336, 208, 110, 32});
    // Confirmed is what the caller checks after ShowModal, so closing the form in another way
    // counts as not confirmed.
    btnOK->OnClick = [this](TObject*) {
        Confirmed = true;
        SetModalResult(mrOk);
    };
    DoCreate();
}

// Prepares the form from the console's current search before it is shown. The calendar goes to
// that search's day if it is active and has one, otherwise to today without its time.
void TfilTriagem2F::Load(const cadContratoClubeRules::TScreeningSearch& s, rtl::TDateTime today)
{
    MonthCalendar1->SetDate(s.Active && s.ExamDate > 0 ? s.ExamDate : rtl::DateOf(today));
    // An inactive search leaves the boxes ticked as the constructor set them. The date is set
    // above this line because it is needed in both cases.
    if (!s.Active) return;
    chkAprovadas->SetChecked(s.Aprovadas);
    chkReprovadas->SetChecked(s.Reprovadas);
    chkAguardando->SetChecked(s.Aguardando);
    chkRecebidas->SetChecked(s.Recebidas);
    chkAReceber->SetChecked(s.AReceber);
    chkVencidas->SetChecked(s.Vencidas);
    chkAVencer->SetChecked(s.AVencer);
}

// The result is marked active whatever is ticked, and it carries the calendar's day without a
// time, so passing it back to Load restores the same choices.
cadContratoClubeRules::TScreeningSearch TfilTriagem2F::Search() const
{
    cadContratoClubeRules::TScreeningSearch s;
    s.Active = true;
    s.Aprovadas = chkAprovadas->Checked();
    s.Reprovadas = chkReprovadas->Checked();
    s.Aguardando = chkAguardando->Checked();
    s.Recebidas = chkRecebidas->Checked();
    s.AReceber = chkAReceber->Checked();
    s.Vencidas = chkVencidas->Checked();
    s.AVencer = chkAVencer->Checked();
    s.ExamDate = rtl::DateOf(MonthCalendar1->Date());
    return s;
}

// ---- The console's buttons -------------------------------------------------------------------

namespace relClubeScreens {

void RegisterActions()
{
    namespace A = cadContratoClubeActions;
    using R = cadContratoClubeRules::TAction;
    // Wraps an action so that it gets the console as a reference. The global is tested when the
    // action runs, not when it is registered, so registration may come before the console exists,
    // and an action without a console does nothing.
    auto on = [](R action, std::function<void(TcadContratoClubeF&)> run) {
        A::Register(action, [run] {
            if (cadContratoClubeF) run(*cadContratoClubeF);
        });
    };
    // The card and screening reports show members' money: a supervisor's password first.
    auto supervisor = [](TcadContratoClubeF& c) {
        // A supervisor who is already logged in passes without being asked, as the password prompt
        // is reached only when the first test fails.
        return (dadosF && dadosF->IsSupervisor) || c.SupervisorPassword(74);
    };
    on(R::RelCarteirinhas, [supervisor](TcadContratoClubeF& c) {
        if (!supervisor(c)) return;
        TfilCarteirinhasF f(&c);
        // The clock must be set before ShowModal, because the button handler reads it while the
        // form is open to work out today and the printed time.
        f.Clock = c.Clock;
        f.ShowModal();
    });
    on(R::RelTriagem, [supervisor](TcadContratoClubeF& c) {
        if (!supervisor(c)) return;
        TfilTriagemF f(&c);
        f.Clock = c.Clock;
        f.ShowModal();
    });
    on(R::RelBloqueados, [](TcadContratoClubeF& c) {
        TfilClientesBloqueadosF f(&c);
        f.Clock = c.Clock;
        f.ShowModal();
    });
    on(R::RelClientes, [](TcadContratoClubeF& c) {
        TfilAssociadosF f(&c);
        f.Clock = c.Clock;
        f.ShowModal();
    });
    on(R::PesquisarTriagem, [](TcadContratoClubeF& c) {
        TfilTriagem2F f(&c);
        // Loading the console's last search lets the user reopen the form and adjust it instead of
        // starting over.
        f.Load(c.ScreeningSearch, c.Now());
        f.ShowModal();
        // Leaving the form without OK does not keep the earlier search: it is replaced by a
        // default-built one.
        c.ScreeningSearch = f.Confirmed ? f.Search() : cadContratoClubeRules::TScreeningSearch{};
        // Runs after either outcome, so the console reflects the new or the reset search. It must
        // follow the assignment above to see it.
        c.OpenScreening(16);
    });
}

} // namespace relClubeScreens
