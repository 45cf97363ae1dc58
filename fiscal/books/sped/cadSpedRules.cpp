#include "fiscal/books/sped/cadSpedRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace cadSpedRules {

using rtl::Currency;
using rtl::TDateTime;

QString Line(const QString& reg, const QStringList& fields)
{
    QString line = QLatin1Char('|') + reg + QLatin1Char('|');
    for (QString f : fields) {
        for (QChar& c : f)
            if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
        line += f + QLatin1Char('|');
    }
    return line;
}

QString Money(Currency value) { return rtl::FormatCurr(QStringLiteral("########0.00"), rtl::RoundCents(value)); }

QString Number(double value)
{
    const double v = rtl::RoundDecimals(value, 4);
    return v == 0 ? QStringLiteral("0") : rtl::FloatToStr(v);
}

QString Masked(const QString& mask, double value) { return rtl::FormatFloat(mask, value); }

QString Date(TDateTime value) { return rtl::FormatDateTime(QStringLiteral("ddmmyyyy"), value); }

int LocalizaArray(const QStringList& values, const QString& text)
{
    for (int i = 0; i < values.size(); ++i)
        if (values[i] == text) return i + 1;
    return -1;
}

bool TemAtributo(int value, int mask) { return (value & mask) == mask; }

// ---- Frame --------------------------------------------------------------------------------------

void TSpedFrame::Start()
{
    Lines.clear();
    Counts = {QStringLiteral("|9001|0|"), QStringLiteral("|9900|9001|1|")};
    openedAt_.clear();
}

void TSpedFrame::Add(const QString& reg, const QStringList& fields) { Lines.append(Line(reg, fields)); }

void TSpedFrame::Count(const QString& reg, int n)
{
    Counts.append(Line(QStringLiteral("9900"), {reg, QString::number(n)}));
}

int TSpedFrame::LinesOf(const QString& reg) const
{
    const QString head = QLatin1Char('|') + reg + QLatin1Char('|');
    int n = 0;
    for (const QString& l : Lines)
        if (l.startsWith(head)) ++n;
    return n;
}

void TSpedFrame::OpenBlock(const QString& block, bool hasData)
{
    openedAt_[block] = int(Lines.size());
    Add(block + QStringLiteral("001"), {hasData ? QStringLiteral("0") : QStringLiteral("1")});
    Count(block + QStringLiteral("001"), 1);
}

void TSpedFrame::CloseBlock(const QString& block)
{
    const int n = int(Lines.size()) - openedAt_.value(block, int(Lines.size())) + 1;
    Add(block + QStringLiteral("990"), {QString::number(n)});
    Count(block + QStringLiteral("990"), 1);
}

void TSpedFrame::EmptyBlock(const QString& block)
{
    OpenBlock(block, false);
    CloseBlock(block);
}

void TSpedFrame::CloseBlock0()
{
    Add(QStringLiteral("0990"), {QString::number(Lines.size() + 1)});
    Count(QStringLiteral("0990"), 1);
}

void TSpedFrame::Block9(const std::function<void()>& check)
{
    Counts.append(Line(QStringLiteral("9900"), {QStringLiteral("9900"), QString::number(Counts.size() + 2)}));
    Count(QStringLiteral("9990"), 1);
    Count(QStringLiteral("9999"), 1);
    Counts.append(Line(QStringLiteral("9990"), {QString::number(Counts.size() + 2)}));
    for (const QString& l : std::as_const(Counts)) {
        if (check) check();
        Lines.append(l);
    }
    Add(QStringLiteral("9999"), {QString::number(Lines.size() + 1)});
}

bool HasBlockK(TDateTime periodStart) { return rtl::DateOf(periodStart) >= rtl::EncodeDate(2015, 12, 31); }

QString Latin1Text(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 256) {
            out += c;
            continue;
        }
        const QString base = QString(c).normalized(QString::NormalizationForm_D);
        out += !base.isEmpty() && base.at(0).unicode() < 128 && base.at(0).isLetter() ? base.at(0) : QLatin1Char('?');
    }
    return out;
}

QByteArray FileBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) out += Latin1Text(l).toLatin1() + "\r\n";
    return out;
}

// ---- Period -------------------------------------------------------------------------------------

const QStringList kMonths = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                             QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                             QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                             QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};

TPeriod MonthPeriod(int year, int month)
{
    if (month < 1 || month > 12) return {rtl::EncodeDate(year, 1, 1), rtl::EncodeDate(year, 12, 31)};
    const TDateTime first = rtl::EncodeDate(year, month, 1);
    return {first, rtl::IncMonth(first, 1) - 1};
}

QString ShortDate(TDateTime day) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), day); }

bool ParseShortDate(const QString& text, TDateTime& day)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{2})/(\\d{2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += 2000;
    return rtl::TryEncodeDate(year, m.captured(2).toInt(), m.captured(1).toInt(), day);
}

QString XmlFolder(const QString& serverHost, TDateTime day)
{
    const QString month = rtl::FormatDateTime(QStringLiteral("yyyymm"), day);
    // An empty host is the embedded database of this machine.
    const bool remote = !serverHost.isEmpty() && serverHost.toUpper() != QStringLiteral("LOCALHOST") &&
                        serverHost.mid(1, 1) != QStringLiteral(":");
    if (remote) return QStringLiteral("\\\\") + serverHost + QStringLiteral("\\rivurudi\\mirav\\nfe\\") + month;
    return QStringLiteral("c:\\rivurudi\\mirav\\nfe\\") + month;
}

TDateTime StockLimit(int year, int month) { return rtl::IncMonth(rtl::EncodeDate(year, month, 1), 1); }

QString ProposedFileName(const QString& monthName, const QString& year)
{
    return QStringLiteral("SPED ") + FuncoesU::StripAccents(monthName) + QStringLiteral(" - ") + year +
           QStringLiteral(".txt");
}

QString WithTxtExtension(const QString& fileName)
{
    const int slash = int(std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))));
    return fileName.mid(slash + 1).contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".txt");
}

// ---- Staging ------------------------------------------------------------------------------------

TDocumentUse DocumentUse(const nfe::TNFe& document, const QString& companyCnpj, TDateTime first, TDateTime last)
{
    const int model = document.Ide.modelo;
    const int status = document.procNFe.cStat;
    const TDateTime issued = document.Ide.dEmi;
    if (model != 55 && model != 65) return TDocumentUse::Ignored;
    if (status != 100 && status != 101) return TDocumentUse::Ignored;
    if (issued < rtl::DateOf(first) || issued >= rtl::DateOf(last) + 1) return TDocumentUse::Ignored;
    const QString cnpj = FuncoesU::OnlyDigits(companyCnpj);
    if (cnpj.isEmpty() || FuncoesU::OnlyDigits(document.Emit.CNPJCPF) != cnpj) return TDocumentUse::Ignored;
    return status == 100 ? TDocumentUse::Authorised : TDocumentUse::Cancelled;
}

TStagedDocument StagedDocument(const nfe::TNFe& document, bool cancelled)
{
    TStagedDocument d;
    d.Modelo = document.Ide.modelo;
    if (d.Modelo != 65) d.CpfCnpj = FuncoesU::OnlyDigits(document.Dest.CNPJCPF).left(20);
    if (cancelled) d.Cancelada = QStringLiteral("S");
    d.Serie = QString::number(document.Ide.serie).left(3);
    d.NF = document.Ide.nNF;
    d.Chave = FuncoesU::OnlyDigits(document.infNFe.ID).left(50);
    d.Data = document.Ide.dEmi;
    const QString indicator = dfe::PaymentIndicatorToCode(document.Ide.indPag);
    d.FormaPgto = indicator.isEmpty() ? 2 : indicator.toInt();
    const nfe::TICMSTot& t = document.Total.ICMSTot;
    d.TotalNF = t.vNF;
    d.TotalDesc = t.vDesc;
    d.TotalProd = t.vProd;
    d.TotalFrete = t.vFrete;
    d.TotalSeg = t.vSeg;
    d.TotalOutro = t.vOutro;
    return d;
}

QString ItemIcmsSituation(const QString& origin, const QString& cst, const QString& csosn)
{
    return csosn.size() == 3 ? csosn : origin + cst;
}

QString AnalyticIcmsSituation(const QString& origin, const QString& cst, const QString& csosn, const QString& natOp)
{
    if (natOp.left(5) != QStringLiteral("VENDA")) return QStringLiteral("090");
    return ItemIcmsSituation(origin, cst, csosn);
}

TStagedItem StagedItem(const nfe::TNFe& document, const nfe::TDetCollectionItem& item)
{
    const nfe::TProd& p = item.Prod;
    const nfe::TICMS& icms = item.Imposto.ICMS;
    const nfe::TIPI& ipi = item.Imposto.IPI;
    const nfe::TPIS& pis = item.Imposto.PIS;
    const nfe::TCOFINS& cofins = item.Imposto.COFINS;
    const QString origin = dfe::GoodsOriginToCode(icms.orig);
    const QString cst = dfe::IcmsCstToCode(icms.CST);
    const QString csosn = dfe::CsosnToCode(icms.CSOSN);
    TStagedItem s;
    s.NumItem = p.nItem;
    s.CodItem = p.cProd.left(60);
    s.DescrCompl = p.xProd.left(200);
    s.Qtd = p.qCom.ToDouble();
    s.Unid = p.uCom.left(6);
    s.VlItem = p.vProd;
    s.VlDesc = p.vDesc;
    s.CstIcms = ItemIcmsSituation(origin, cst, csosn).left(3);
    s.Cfop = p.CFOP.left(4);
    s.CodNat = p.CFOP.left(10);
    s.VlBcIcms = icms.vBC;
    s.AliqIcms = icms.pICMS;
    s.VlIcms = icms.vICMS;
    s.VlBcIcmsSt = icms.vBCST;
    s.AliqSt = icms.pICMSST;
    s.VlIcmsSt = icms.vICMSST;
    s.CstIpi = dfe::IpiCstToCode(ipi.CST).left(2);
    s.VlBcIpi = ipi.vBC;
    s.AliqIpi = ipi.pIPI;
    s.VlIpi = ipi.vIPI;
    s.CstPis = dfe::PisCstToCode(pis.CST).left(3);
    s.VlBcPis = pis.vBC;
    s.AliqPisPc = pis.pPIS;
    s.AliqPisVl = pis.vAliqProd;
    s.VlPis = pis.vPIS;
    s.CstCofins = dfe::CofinsCstToCode(cofins.CST).left(3);
    s.VlBcCofins = cofins.vBC;
    s.AliqCofinsPc = cofins.pCOFINS;
    s.AliqCofinsVl = cofins.vAliqProd;
    s.VlCofins = cofins.vCOFINS;
    s.AnalyticCst = AnalyticIcmsSituation(origin, cst, csosn, document.Ide.natOp).left(3);
    s.AnalyticCfop = FuncoesU::OnlyDigits(p.CFOP).left(10);
    s.VlOpr = p.vProd - p.vDesc + p.vFrete + p.vSeg + p.vOutro + icms.vICMSST + ipi.vIPI;
    return s;
}

QString CancelledKey(const QByteArray& eventFile)
{
    QXmlStreamReader xml(eventFile);
    bool cancellation = false;
    QString key;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("descEvento")) {
            if (xml.readElementText().trimmed() == QStringLiteral("Cancelamento")) cancellation = true;
        } else if (name == QLatin1String("chNFe") && key.isEmpty()) {
            key = xml.readElementText().trimmed();
        }
    }
    return cancellation ? key : QString();
}

void TStagingTotals::Add(int modelo, Currency vNF, bool cancelled)
{
    if (cancelled) {
        (modelo == 65 ? CancNfce : CancNfe) += vNF;
        TotalCanc += vNF;
    } else {
        (modelo == 65 ? SaidasNfce : SaidasNfe) += vNF;
        TotalSaidas += vNF;
    }
    TotalListados += vNF;
}

QStringList XmlEntries(const QString& folder)
{
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.xml")}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name);
    for (const QFileInfo& e : entries) out << e.absoluteFilePath();
    return out;
}

// ---- E-mail -------------------------------------------------------------------------------------

QStringList MailBody(const TCompanyMail& c, const QString& month, const QString& year)
{
    return {QStringLiteral("REPONDER NO EMAIL: ") + c.Email,
            QStringLiteral(" "),
            QStringLiteral("XML: ") + month + QLatin1Char('/') + year,
            QStringLiteral("RAZÃO SOCIAL: ") + c.RazaoSocial,
            QStringLiteral("FANTASIA: ") + c.Fantasia,
            QStringLiteral("CNPJ: ") + c.Cnpj,
            QStringLiteral("IE: ") + c.Ie,
            QStringLiteral("CIDADE: ") + c.Cidade,
            QStringLiteral("UF: ") + c.Estado,
            QStringLiteral("ENDEREÇO: ") + c.Endereco,
            QStringLiteral("NÚMERO: ") + c.Nr,
            QStringLiteral("COMPLEMENTO: ") + c.Complemento,
            QStringLiteral("BAIRRO: ") + c.Bairro,
            QStringLiteral("CEP: ") + c.Cep,
            QStringLiteral("TELEFONE: ") + c.Telefone,
            QStringLiteral("CELULAR: ") + c.Celular};
}

QString XmlMailSubject(const QString& month, const QString& year, const QString& razaoSocial)
{
    return QStringLiteral("XML SAIDAS ") + month + QLatin1Char('/') + year + QStringLiteral(" - ") + razaoSocial;
}

QString SpedMailSubject(const QString& month, const QString& year, const QString& razaoSocial)
{
    return QStringLiteral("SPED FISCAL ") + month + QLatin1Char('/') + year + QStringLiteral(" - ") + razaoSocial;
}

QString MailProgressText(int step)
{
    switch (step) {
    case 0: return QStringLiteral("Iniciando processo de envio.");
    case 1: return QStringLiteral("Configurando o cabeçalho do e-mail.");
    case 3: return QStringLiteral("Logando no servidor de e-mail.");
    case 4: return QStringLiteral("Iniciando os envios.");
    case 5: return QStringLiteral("Processando lista de destinatários.");
    case 6: return QStringLiteral("Processando lista CC.");
    case 7: return QStringLiteral("Processando lista BCC.");
    case 8: return QStringLiteral("Processando lista Cópias de Email.");
    case 9: return QStringLiteral("Enviando dados.");
    case 10: return QStringLiteral("Fazendo Logout no servidor de e-mail.");
    case 11: return QStringLiteral("Email enviado com sucesso!");
    default: return QString();
    }
}

QString SpedArchiveName(const QString& spedFile)
{
    const int slash = int(std::max(spedFile.lastIndexOf(QLatin1Char('/')), spedFile.lastIndexOf(QLatin1Char('\\'))));
    QString name = spedFile.mid(slash + 1);
    name.chop(3);
    return name + QStringLiteral("zip");
}

} // namespace cadSpedRules
