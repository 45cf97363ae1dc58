/*
 * Prints a customer's data and a table of monthly balances on one title band, laid out in the
 * constructor. The personal rows come from a local caption-and-value table printed from top to
 * bottom, and the month lines arrive already formatted and go into a memo unchanged. No query or
 * row source is involved. Preview, Prepare and ExportToPDF pass straight to the finished report.
 */
#include "people/relSaldoU.h"

#include "people/SaldoCustomer.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

namespace {

TQRLabel* SaldoText(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                    double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

} // namespace

QString TrelSaldoF::NameOf(const TSaldoCustomer& c)
{
    // A carrier of spaces counts as empty. "ABC" with "Maria" gives "ABC - Maria".
    return c.Carrier.trimmed().isEmpty() ? c.Name : c.Carrier + QStringLiteral(" - ") + c.Name;
}

QString TrelSaldoF::AddressOf(const TSaldoCustomer& c)
{
    QString text = c.Street;
    if (!c.Number.trimmed().isEmpty()) text += QStringLiteral(", Nº") + c.Number;
    // The neighbourhood's looked-up name wins, and the customer's own text is used when that is
    // blank: "Rua A, Nº12, Centro". Blank parts bring no separator.
    if (!c.NeighbourhoodName.trimmed().isEmpty()) text += QStringLiteral(", ") + c.NeighbourhoodName;
    else if (!c.Neighbourhood.trimmed().isEmpty()) text += QStringLiteral(", ") + c.Neighbourhood;
    return text;
}

TrelSaldoF::TrelSaldoF(const TSaldoCustomer& c, const QString& lineOfBusiness, const QStringList& lines)
{
    QuickRep1 = new TQuickRep(QStringLiteral("relSaldoF"));
    QuickRep1->ReportTitle = QStringLiteral("Consulta Saldo");
    QuickRep1->PaperSize = A4;
    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 900;
    auto* heading = SaldoText(title, QStringLiteral("DADOS PESSOAIS DO ASSOCIADO"), 0, 0, 718, true, 12);
    heading->Alignment = taCenter;
    // Spaces and case are ignored, so "Sindicato " also selects the ASSOCIADO caption.
    const bool union_ = lineOfBusiness.trimmed().toUpper() == QStringLiteral("SINDICATO");
    lblCliente = SaldoText(title, union_ ? QStringLiteral("ASSOCIADO:") : QStringLiteral("CLIENTE:"), 0, 40, 90, true);
    lblNome = SaldoText(title, NameOf(c), union_ ? 80 : 70, 40, union_ ? 640 : 620);
    // The order here is the printed order; a row added here moves the table below down by 20.
    const struct {
        const char* caption;
        QString value;
    } rows[] = {
        {"C.P.F.:", c.Document},
        {"R.G.:", c.Registration},
        {"ENDEREÇO:", AddressOf(c)},
        {"CIDADE:", c.Municipality + QStringLiteral(" / ") + c.State},
        {"CELULAR:", c.Mobile},
        {"EMPRESA DE TRABALHO:", c.Workplace},
        {"PROFISSÃO:", c.Profession},
        {"E-MAIL:", c.Email},
        {"LIMITE MENSAL:", rtl::FormatFloat(QStringLiteral("###,###,##0.00"), c.MonthlyLimit)},
    };
    double top = 60;
    for (const auto& r : rows) {
        // The captions are narrow literals with accents, so reading them as Latin-1 would garble
        // "ENDEREÇO:".
        SaldoText(title, QString::fromUtf8(r.caption), 0, top, 160, true);
        SaldoText(title, r.value, 160, top, 558);
        top += 20;
    }
    // Nine rows from 60 bring top to 240; the gap puts the table's headings at 260 and the memo at
    // 280.
    top += 20;
    SaldoText(title, QStringLiteral("MÊS / ANO"), 0, top, 120, true);
    SaldoText(title, QStringLiteral("SALDO UTILIZADO"), 120, top, 160, true);
    SaldoText(title, QStringLiteral("SALDO RESTANTE"), 290, top, 160, true);
    mmSaldo = title->Add<TQRMemo>(QStringLiteral("mmSaldo"));
    mmSaldo->Lines = lines;
    // A fixed-pitch font keeps columns padded with spaces aligned.
    mmSaldo->Font.Name = QStringLiteral("Courier New");
    mmSaldo->Font.Size = 10;
    // Leaves room for one line more than given: 12 lines make a height of 208.
    mmSaldo->SetBounds(0, top + 20, 718, 16 * (lines.size() + 1));
}

TrelSaldoF::~TrelSaldoF() { delete QuickRep1; }

bool TrelSaldoF::Preview() { return QuickRep1->Preview(); }
bool TrelSaldoF::Prepare() { return QuickRep1->Prepare(); }
bool TrelSaldoF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelSaldoF::ErrorText() const { return QuickRep1->ErrorText(); }
