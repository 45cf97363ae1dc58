#include "pos/cadVendaMercadoRulesLinha.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/Currency.h"

namespace cadVendaMercadoLinha {

namespace {

const QString kTable = QStringLiteral("Informar o número da mesa!");

// A field holding a table or comanda number other than 0.
bool HoldsNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok && n != 0;
}

} // namespace

// ---- Guards ----------------------------------------------------------------------------------

TRefusal CheckGuards(const TGuardInput& in)
{
    TRefusal r;
    r.Refused = true;
    if (in.EntryRequired.trimmed().toUpper() == QLatin1String("SIM") && in.DeliveryIndex == 3 && in.ListEmpty) {
        r.Caption = r.Message = QStringLiteral("Favor lançar a entrada!");
        r.Red = true;
        return r;
    }
    if (in.WithdrawalPanel) {
        r.Red = true;
        r.ClearCode = true;
        return r;
    }
    if (in.OnlyTables && (!HoldsNumber(in.TableText) || (in.ComandaVisible && !HoldsNumber(in.ComandaText)))) {
        r.Caption = kTable;
        r.Red = true;
        r.ClearCode = true;
        r.Focus = TFocusTarget::Table;
        return r;
    }
    if (in.OnlyTables && in.Identification.trimmed().isEmpty() && !in.TableVisible) {
        r.Message = QStringLiteral("Favor identificar o cliente!");
        r.Focus = TFocusTarget::Identification;
        return r;
    }
    if (in.Code.trimmed().isEmpty()) return r;
    if (in.SellerEnabled && (in.SellerText.trimmed().isEmpty() || in.SellerName == QStringLiteral("NÃO ENCONTRADO")) &&
        in.SellerRequired) {
        r.Red = true;
        if (in.OnlyTables && in.TableText.trimmed().isEmpty()) {
            r.Caption = kTable;
            r.Focus = TFocusTarget::Table;
        } else {
            r.Caption = QStringLiteral("Informar vendedor/garçon!");
            r.Focus = TFocusTarget::Seller;
        }
        return r;
    }
    if (in.TableFocused && !in.EmployeeChooserUsed && !in.CheckingMode) return r;
    return {};
}

TRefusal CaptionRefusal(const QString& text, bool clearCode)
{
    return {.Refused = true, .Caption = text, .Message = {}, .ClearCode = clearCode};
}

TRefusal MessageRefusal(const QString& text, bool red)
{
    return {.Refused = true, .Caption = {}, .Message = text, .Red = red};
}

TRefusal PlanRefusal(const SaleLines::TLinePlan& plan)
{
    TRefusal r = MessageRefusal(plan.Message, plan.Refusal == SaleLines::TRefusal::Stock);
    if (plan.Refusal == SaleLines::TRefusal::BadQuantity) r.Focus = TFocusTarget::Quantity;
    return r;
}

QString BuilderScreen(SaleLines::TQuestionKind kind)
{
    return kind == SaleLines::TQuestionKind::PastaBuilder ? QStringLiteral("TcadMontaMacarraoF")
                                                          : QStringLiteral("TcadAcaiF");
}

SenhaMaster::TCheck RestrictedCheck() { return {.Right = QStringLiteral("USUARIOS_MERC_CANCELAR"), .ExactCase = true}; }

std::optional<TRefusal> PasswordRefusal(bool confirmed, int user)
{
    if (!confirmed) return MessageRefusal(QString(), true);
    if (user < 0) return MessageRefusal(QStringLiteral("Senha inválida!"), true);
    return std::nullopt;
}

std::optional<SaleLines::TAnswers::TBuiltLine> BuiltLine(const SaleLines::TStoredLine& planned,
                                                         const SaleLines::TAnswers::TBuiltLine& shown)
{
    if (shown.Qtde == planned.Qtde && shown.VlUnit == planned.VlUnit && shown.VlBruto == planned.VlBruto &&
        shown.VlVendido == planned.VlVendido)
        return std::nullopt;
    return shown;
}

rtl::Currency CreditNeeded(const SaleLines::TLinePlan& plan, const SaleLines::TAnswers::TBuiltLine& shown)
{
    return shown.VlVendido + (plan.Rest ? plan.Rest->VlVendido : rtl::Currency());
}

std::optional<int> SellerOf(const QString& sellerText, const QString& sellerName)
{
    const QString seller = sellerText.trimmed();
    if (sellerName.isEmpty() || sellerName == QStringLiteral("NÃO ENCONTRADO") || seller.isEmpty()) return std::nullopt;
    return seller.toInt();
}

double QuantityOf(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// ---- Weighing --------------------------------------------------------------------------------

TFocusTarget EntryFocus(TEntryMove move, const TEntryFields& f)
{
    const bool tableFirst = f.OnlyTables && f.TableEmpty;
    switch (move) {
    case TEntryMove::CodeBack: return TFocusTarget::Quantity;
    case TEntryMove::CodeOn:
        if (f.TableShown) return TFocusTarget::Table;
        if (!f.SellerShown || !f.SellerEmpty) return TFocusTarget::Quantity;
        return tableFirst ? TFocusTarget::Table : TFocusTarget::Seller;
    case TEntryMove::QuantityBack:
        if (f.SellerShown) return tableFirst ? TFocusTarget::Table : TFocusTarget::Seller;
        if (f.ComandaShown) return TFocusTarget::Comanda;
        return f.TableShown ? TFocusTarget::Table : TFocusTarget::Code;
    case TEntryMove::NoCode:
        if (!f.EntryPanel) return TFocusTarget::Quantity;
        if (f.TableShown) return TFocusTarget::Table;
        return f.SellerShown ? TFocusTarget::Seller : TFocusTarget::Quantity;
    case TEntryMove::Return: return tableFirst && f.EntryPanel ? TFocusTarget::Table : TFocusTarget::Code;
    case TEntryMove::Start:
        if (f.TableShown) return TFocusTarget::Table;
        return f.SellerShown && f.SellerEmpty ? TFocusTarget::Seller : TFocusTarget::Code;
    }
    return TFocusTarget::Code;
}

bool NoScale(const QString& model)
{
    const QString m = model.trimmed();
    return m.isEmpty() || m == QLatin1String("NENHUMA");
}

bool ReadAgain(const QString& reading)
{
    const QString t = reading.trimmed();
    return t.isEmpty() || t == QLatin1String("1") || t.contains(QLatin1String(",,"));
}

bool WeighingFailed(bool statusShown, const QString& status, const QString& reading)
{
    return (statusShown && status != QLatin1String("Peso OK!")) || reading.trimmed() == QLatin1String("0");
}

QString ReadScale(const std::function<QString()>& read)
{
    QString reading = read();
    for (int i = 0; i < 3 && ReadAgain(reading); ++i) reading = read();
    return reading;
}

// ---- Scale labels ----------------------------------------------------------------------------

QString LabelLookupCode(const QString& code, const QString& lineOfBusiness, bool firstDigitCode, bool zeroRight)
{
    if (code.size() != 13 || !code.startsWith(QLatin1Char('2'))) return QString();
    const QString lob = lineOfBusiness.trimmed();
    if (lob != QLatin1String("MERCADO") && lob != QLatin1String("LANCHONETE")) return QString();
    QString p = code.mid(1, 6);
    if (p == QLatin1String("000000") || firstDigitCode) p = code.left(7);
    if (zeroRight) p = p.left(5) + QLatin1Char('0');
    return p;
}

// ---- Restricted products ---------------------------------------------------------------------

QStringList RestrictedSlip(const TSlipInput& in)
{
    const QString stars(40, QLatin1Char('*'));
    const QString dashes(40, QLatin1Char('-'));
    const QString name = FuncoesU::StripAccents(in.TradeName).left(40).trimmed();
    const int pad = int(rtl::RoundDecimals((40 - name.size()) / 2.0, 0, rtl::Half::ToEven));
    QStringList l{stars,
                  QStringLiteral("------ VENDA DE PRODUTO RESTRITO -------"),
                  stars,
                  QString(pad, QLatin1Char(' ')) + name,
                  dashes,
                  QStringLiteral("DATA          : ") + in.Date.toString(QStringLiteral("dd/MM/yyyy")),
                  QStringLiteral("HORA          : ") + in.Time.toString(QStringLiteral("hh:mm:ss")),
                  QStringLiteral("VENDA         : ") + in.Sale,
                  QStringLiteral("FILIAL        : ") + in.Branch,
                  QStringLiteral("OPERADOR      : ") + in.Operator,
                  QStringLiteral("AUTORIZADO POR: ") + in.Authoriser};
    for (int i = 0; i < 4; ++i) l << QStringLiteral(" ");
    l << QStringLiteral("       _________________________        ")
      << QStringLiteral("        NOME DO CLIENTE/EMPRESA         ");
    for (int i = 0; i < 4; ++i) l << QStringLiteral(" ");
    l << QStringLiteral("          ____________________          ")
      << QStringLiteral("            ASSINATURA/FISCAL           ");
    l << QString() << in.WebAddress << dashes;
    for (int i = 0; i <= in.SkipLines; ++i) l << QString();
    l << QStringLiteral(".");
    const QString margin = in.Margin >= 0 ? QString(in.Margin + 1, QLatin1Char(' ')) : QString();
    for (QString& line : l) line = FuncoesU::StripAccents(margin + line);
    return l;
}

TCut CutOf(const QString& model)
{
    const QString m = model.trimmed().toUpper();
    if (m == QLatin1String("BEMATECH MP2500")) return TCut::EscW;
    if (m == QLatin1String("ELGIN") || m == QLatin1String("GENERICA")) return TCut::CutDocument;
    return TCut::EscM;
}

QByteArray SlipBytes(const QStringList& lines, TCut cut)
{
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    if (cut == TCut::EscM) out += QByteArray("\x1b\x6d\x01\r\n", 5);
    else if (cut == TCut::EscW) out += QByteArray("\x1b\x77\x01\r\n", 5);
    return out;
}

QString SlipPort(const QString& cutPort, const QString& nonFiscalPrinter)
{
    if (!cutPort.trimmed().isEmpty()) return cutPort.trimmed();
    const int at = nonFiscalPrinter.indexOf(QLatin1String(" /"));
    return at >= 0 ? nonFiscalPrinter.left(at) : nonFiscalPrinter;
}

QString CutPrinterName(const QString& nfcePrinter)
{
    QString n = nfcePrinter.trimmed();
    if (n.startsWith(QLatin1String("\\\\"))) n = n.mid(n.lastIndexOf(QLatin1Char('\\')) + 1);
    return n.toUpper();
}

TSlipJob RestrictedSlipJob(const std::function<QString(const QString&)>& station, TSlipInput in)
{
    TSlipJob job;
    const QString nonFiscal = station(QStringLiteral("ECF_IMPRESSORA_NFISCAL")).trimmed();
    if (nonFiscal.isEmpty() || nonFiscal.toUpper() == QLatin1String("NENHUMA")) return job;
    in.Margin = station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
    in.SkipLines = station(QStringLiteral("ECF_LINHAS_SALTAR")).toInt();
    const TCut cut = CutOf(station(QStringLiteral("ECF_IMPRESSORA")));
    job.Print = true;
    job.Bytes = SlipBytes(RestrictedSlip(in), cut);
    job.Port = SlipPort(station(QStringLiteral("ECF_PORTACORTE")), nonFiscal);
    job.CutDocument = cut == TCut::CutDocument;
    if (job.CutDocument) job.CutPrinter = CutPrinterName(station(QStringLiteral("ECF_IMPRESSORA_NFCE")));
    return job;
}

} // namespace cadVendaMercadoLinha
