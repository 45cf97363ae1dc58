/*
 * Builds a membership contract as a banded report, entirely in the constructor. The page header
 * takes the member's personal and professional data, the detail band repeats for the dependants
 * held in memory rows, the summary takes payment, clauses, boxes and notes, and the footer names
 * the user. Small helpers place a text, or a caption with an underlined value, at millimetre
 * positions, so the layout is a run of fixed coordinates. The report reads the dependants through
 * a pointer to rows this class owns, which therefore have to outlive it.
 */
#include "people/relFichaClienteU.h"

#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>

// The column order here is the order in which the constructor fills a row, and the names are those
// the detail band's fields ask for. Change all three together.
struct TrelFichaClienteF::TRows : TQRMemoryRows {
    TRows()
        : TQRMemoryRows({QStringLiteral("NOME"), QStringLiteral("GRAU"), QStringLiteral("NASC"), QStringLiteral("CPF")},
                        {})
    {
    }
};

namespace {

constexpr double kFichaLine = 4.6; // height of a text line, mm

// Adds a one-line text and returns its label, so that callers can change the font, alignment,
// height or frame afterwards.
TQRLabel* FichaText(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                    double size = 10)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, kFichaLine);
    l->Font.Name = QStringLiteral("Tahoma");
    l->Font.Size = size;
    l->Font.Bold = bold;
    return l;
}

// A caption and its value standing on a thin line across the field.
void FichaField(TQRBand* band, const QString& caption, const QString& value, double left, double top, double width,
                double captionWidth)
{
    // The caption's width is taken out of the field's width: NOME at left 0, width 130 and caption
    // 14 puts the value at 14 with 116 left for it.
    FichaText(band, caption, left, top, captionWidth);
    TQRLabel* v = FichaText(band, value, left + captionWidth, top, width - captionWidth);
    v->Frame.DrawBottom = true;
    v->Frame.Width = 0.2;
}

// Tells a typed date from an empty text or a bare input mask, neither of which holds a digit.
bool FichaHasDigit(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// Strips punctuation so that CutAsCpf, which cuts by position, gets bare digits. Uncleaned,
// "123.456.789-09" would come out as "123..45.6.7-89".
QString FichaDigits(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit()) out += c;
    return out;
}

} // namespace

// The separators are put in whatever the length: "1234567" gives "123.456.7-" and an empty text
// gives "..-". Characters after the eleventh are dropped.
QString TrelFichaClienteF::CutAsCpf(const QString& t)
{
    return t.mid(0, 3) + QLatin1Char('.') + t.mid(3, 3) + QLatin1Char('.') + t.mid(6, 3) + QLatin1Char('-') +
           t.mid(9, 2);
}

QString TrelFichaClienteF::FooterText(const QString& login)
{
    // "MARIA" becomes "Maria", while "maria" stays as it is because the first character is not
    // raised. An empty login leaves just the caption.
    return QStringLiteral("Relatório Impresso por: ") + login.left(1) + login.mid(1).toLower();
}

// Lays the whole contract out once from the data; a later change to the data needs a new object.
TrelFichaClienteF::TrelFichaClienteF(const TFichaClienteDados& d, bool withoutNotes) : rows_(new TRows)
{
    // Values go in by position: name, kinship, birth date, CPF, as TRows declares them.
    for (const auto& dep : d.Dependants) rows_->Rows().push_back({dep.Name, dep.Kinship, dep.BirthDate, dep.Cpf});
    QuickRep1 = new TQuickRep(QStringLiteral("relFichaClienteF"));
    QuickRep1->ReportTitle = QStringLiteral("Contrato de adesão");
    QuickRep1->PaperSize = A4;
    QuickRep1->Units = upMM;
    QuickRep1->TopMargin = QuickRep1->LeftMargin = QuickRep1->RightMargin = 10;
    QuickRep1->BottomMargin = 17;
    QuickRep1->SetRowSource(rows_);
    const double w = QuickRep1->PrintableWidth();

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 104.5;
    // The clock is read while the form is built, so printing the same object later still shows
    // this time.
    TQRLabel* when =
        FichaText(header,
                  QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date()) +
                      QStringLiteral(" Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), rtl::Now()),
                  0, 0, 90, false, 8);
    when->Font.Name = QStringLiteral("Arial");
    auto* logo = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    logo->SetBounds(0, 5.8, 189.4, 22.5);
    logo->Stretch = true;
    if (!d.LogoFile.isEmpty() && QFile::exists(d.LogoFile)) logo->LoadFromFile(d.LogoFile);
    TQRLabel* title = FichaText(header, QStringLiteral("CONTRATO DE ADESÃO"), 0, 30, w, true, 12);
    title->Font.Name = QStringLiteral("Arial");
    title->Alignment = taCenter;
    // The 12-point title gets more height than the standard line FichaText has just given it.
    title->Height = 6;
    // y is the top of the current line: 6 mm more for each line and 8 before a new section, which
    // puts heading 2 at 76 and heading 3 at 102.
    double y = 38;
    FichaText(header, QStringLiteral("1) DADOS DO PROPONENTE"), 0, y, w, true);
    y += 6;
    FichaField(header, QStringLiteral("NOME: "), d.Name, 0, y, 130, 14);
    // Without a digit in the date the caption stands alone, with no underlined value beside it.
    if (FichaHasDigit(d.BirthDate))
        FichaField(header, QStringLiteral("NASCIMENTO: "), d.BirthDate, 133, y, w - 133, 26);
    else FichaText(header, QStringLiteral("NASCIMENTO:"), 133, y, w - 133);
    y += 6;
    FichaText(header, QStringLiteral("NACIONALIDADE: BRASILEIRO(A)"), 0, y, 62);
    FichaField(header, QStringLiteral("ESTADO CIVIL: "), d.MaritalStatus, 63, y, 62, 27);
    FichaField(header, QStringLiteral("CATEGORIA: "), d.Category, 127, y, w - 127, 22);
    y += 6;
    // A blank number prints as "S/N": "Rua A" gives "Rua A, S/N", and with " 12 " it gives "Rua A,
    // 12".
    FichaField(header, QStringLiteral("ENDEREÇO: "),
               d.Street.trimmed() +
                   (d.Number.trimmed().isEmpty() ? QStringLiteral(", S/N") : QStringLiteral(", ") + d.Number.trimmed()),
               0, y, 130, 21);
    FichaField(header, QStringLiteral("TELEFONE: "), d.Mobile, 133, y, w - 133, 21);
    y += 6;
    FichaField(header, QStringLiteral("BAIRRO: "), d.Neighbourhood, 0, y, 70, 16);
    // The slash is printed even when the city and the state are both empty.
    FichaField(header, QStringLiteral("CIDADE/UF: "), d.Municipality + QLatin1Char('/') + d.Uf, 72, y, 78, 22);
    FichaField(header, QStringLiteral("CEP: "), d.Cep, 152, y, w - 152, 10);
    y += 6;
    FichaField(header, QStringLiteral("CPF: "), CutAsCpf(d.Cpf), 0, y, 50, 10);
    // The RG is cut by the same positions as the CPF, so nine characters end in a bare "-".
    FichaField(header, QStringLiteral("RG: "), CutAsCpf(d.Rg), 52, y, 50, 9);
    FichaField(header, QStringLiteral("E-MAIL: "), d.Email, 104, y, w - 104, 16);
    y += 8;
    FichaText(header, QStringLiteral("2) DADOS PROFISSIONAIS"), 0, y, w, true);
    y += 6;
    FichaField(header, QStringLiteral("EMPRESA: "), d.Workplace, 0, y, 110, 19);
    FichaField(header, QStringLiteral("PROFISSÃO: "), d.Profession, 112, y, w - 112, 23);
    y += 6;
    FichaField(header, QStringLiteral("ENDEREÇO: "), d.BusinessAddress, 0, y, 130, 21);
    FichaField(header, QStringLiteral("TELEFONE: "), d.BusinessPhone, 133, y, w - 133, 21);
    y += 6;
    FichaField(header, QStringLiteral("BAIRRO: "), d.BusinessNeighbourhood, 0, y, 70, 16);
    FichaField(header, QStringLiteral("CIDADE/UF: "), d.BusinessCity + QLatin1Char('/') + d.BusinessUf, 72, y, 78, 22);
    // The data has no postcode for the business address, so the line is left empty.
    FichaField(header, QStringLiteral("CEP:"), QString(), 152, y, w - 152, 10);
    y += 8;
    FichaText(header, QStringLiteral("3) DADOS DEPENDENTES"), 0, y, w, true);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 6.6;
    // The counterpart of FichaField for the repeated band: the value is a data field named after a
    // TRows column instead of a fixed text, so it changes with the row.
    auto depField = [&](const QString& caption, const char* field, double left, double width, double captionWidth) {
        FichaText(detail, caption, left, 1, captionWidth);
        auto* v = detail->Add<TQRDBText>(QString());
        v->DataField = QLatin1String(field);
        v->SetBounds(left + captionWidth, 1, width - captionWidth, kFichaLine);
        v->Font.Name = QStringLiteral("Tahoma");
        v->Font.Size = 10;
        v->Frame.DrawBottom = true;
        v->Frame.Width = 0.2;
    };
    depField(QStringLiteral("NOME: "), "NOME", 0, 85, 14);
    depField(QStringLiteral("GRAU: "), "GRAU", 87, 35, 12);
    depField(QStringLiteral("NASC: "), "NASC", 123, 31, 12);
    depField(QStringLiteral("CPF: "), "CPF", 158, w - 158, 10);

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    // 86.5 is where the notes heading would begin, so leaving the notes out ends the band just
    // there.
    summary->Height = withoutNotes ? 86.5 : 95.5;
    FichaText(summary, QStringLiteral("4) FORMA DE PAGAMENTO"), 0, 2, 90, true);
    FichaText(summary, d.PaymentType, 0, 8, 90)->Frame.DrawBottom = true;
    FichaText(summary, QStringLiteral("Venc. todo dia:  ") + d.DueDay + QStringLiteral("  de cada mês"), 0, 14, 90);
    // The automatic-debit section only for that payment type.
    if (d.PaymentType == QStringLiteral("DÉB.AUTOMÁTICO")) {
        auto* frame = summary->Add<TQRShape>(QStringLiteral("QRShapeDebito"));
        frame->SetBounds(95, 0, w - 95, 36);
        frame->PenWidth = 0.3;
        // Keeps the contents 2 mm inside the frame on both sides: they start at 97 and end at w -
        // 2.
        const double x = 97, fw = w - 99;
        FichaText(summary, QStringLiteral("6) DADOS DA CONTA EM CASO DE DÉBITO AUTOMÁTICO"), x, 1, fw, true, 8);
        FichaField(summary, QStringLiteral("BANCO: "), d.Bank, x, 6.5, fw, 15);
        // Branch "1234" with digit "5" prints "1234-5"; without a digit the hyphen is dropped too.
        // The account below follows the same rule.
        FichaField(summary, QStringLiteral("AG: "),
                   d.Branch + (d.BranchDigit.isEmpty() ? QString() : QStringLiteral("-") + d.BranchDigit), x, 11.5, 38,
                   9);
        FichaField(summary, QStringLiteral("C/C: "),
                   d.Account + (d.AccountDigit.isEmpty() ? QString() : QStringLiteral("-") + d.AccountDigit), x + 40,
                   11.5, fw - 40, 10);
        FichaField(summary, QStringLiteral("TITULAR: "), d.Holder, x, 16.5, fw, 19);
        // The holder's number is reduced to digits before it is cut, so it may arrive with or
        // without punctuation.
        FichaField(summary, QStringLiteral("CPF: "), CutAsCpf(FichaDigits(d.HolderTaxId)), x, 21.5, fw, 10);
        auto* line = summary->Add<TQRShape>(QStringLiteral("QRShapeAssinatura"));
        line->Shape = qrsHorLine;
        line->SetBounds(x + 10, 30, fw - 20, 0.5);
        TQRLabel* sign = FichaText(summary, QStringLiteral("ASSINATURA TITULAR CONTA"), x, 31, fw, false, 8);
        sign->Alignment = taCenter;
    }
    // Starts below the debit frame, which ends at 36, and keeps this place when the frame is not
    // drawn.
    FichaText(summary, QStringLiteral("5) OUTRAS INFORMAÇÕES"), 0, 38, w, true);
    // Each entry is one printed line, broken by hand; the leading spaces indent the continuation
    // of a clause.
    const QStringList clauses = {
        QStringLiteral("a) A falta de pagamento de 03(três) mensalidades."),
        QStringLiteral("    acarreta a exclusão do quadro social do ") + d.Club + QLatin1Char('.'),
        QStringLiteral("b) Documentação exigida: Cópia de RG e CPF do proponente, certidão de casamento, comprovante "
                       "residência, certidão"),
        QStringLiteral("    de nascimento ou RG do(s) filho(s). Filhos com idade de 21 até 24 anos devem apresentar "
                       "declaração ou recibo de"),
        QStringLiteral("    faculdade. No caso de dependentes companheiro(a), apresentar cópia do RG, CPF e declaração "
                       "formal de convivência."),
    };
    for (int i = 0; i < clauses.size(); ++i) {
        TQRLabel* c = FichaText(summary, clauses[i], 0, 43 + i * 4, w, false, 8);
        // The club's name makes the second line's length vary, and a wrapped line would have no
        // room here.
        c->ShrinkToFit = true;
    }
    const double boxTop = 64, boxW = 91.3, boxH = 20.6;
    // Draws a framed box with a caption, a signing line inset by 8 mm on both sides and a centred
    // name below it. Both boxes end at 84.6, above the notes.
    auto box = [&](double left, const QString& caption, const QString& name) {
        auto* frame = summary->Add<TQRShape>(QString());
        frame->SetBounds(left, boxTop, boxW, boxH);
        frame->PenWidth = 0.3;
        FichaText(summary, caption, left + 2, boxTop + 2, boxW - 4, false, 9);
        auto* line = summary->Add<TQRShape>(QString());
        line->Shape = qrsHorLine;
        line->SetBounds(left + 8, boxTop + 13, boxW - 16, 0.5);
        TQRLabel* n = FichaText(summary, name, left + 2, boxTop + 14.5, boxW - 4, false, 9);
        n->Alignment = taCenter;
    };
    box(0, QStringLiteral("Parecer na data: ______/______/_________"), d.Opinion);
    // Placed from the right edge, so the box stays flush with it if the printable width changes.
    box(w - boxW, QStringLiteral("Assinatura na data: ______/______/_________"), d.Name);
    // The flag alone decides: with empty notes and no flag, the heading is still printed over one
    // empty line.
    if (!withoutNotes) {
        FichaText(summary, QStringLiteral("6) OBSERVAÇÕES"), 0, 86.5, w, true);
        auto* notes = summary->Add<TQRMemo>(QStringLiteral("QRMemoObs"));
        notes->SetBounds(0, 91.5, w, kFichaLine);
        notes->Font.Name = QStringLiteral("Tahoma");
        notes->Font.Size = 10;
        notes->WordWrap = true;
        // The memo starts one line high and has to grow with the notes, whose length is not known
        // here.
        notes->AutoStretch = true;
        notes->Lines = d.Notes.split(QLatin1Char('\n'));
    }

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 9;
    TQRLabel* by = FichaText(footer, FooterText(d.UserLogin), 0, 2, w, false, 8);
    by->Font.Name = QStringLiteral("Arial");
}

TrelFichaClienteF::~TrelFichaClienteF()
{
    // The report goes first because it still holds the pointer to the rows given to SetRowSource.
    delete QuickRep1;
    delete rows_;
}

bool TrelFichaClienteF::Preview() { return QuickRep1->Preview(); }
bool TrelFichaClienteF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelFichaClienteF::ErrorText() const { return QuickRep1->ErrorText(); }
