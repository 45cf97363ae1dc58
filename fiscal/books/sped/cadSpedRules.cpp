/*
 * Turns form values, parsed NF-e documents and database rows into the pipe-delimited lines of the
 * fiscal book, and builds the SQL texts that fetch those rows. Line gives the common line shape,
 * and TSpedFrame gathers the lines in Lines and their 9900 counts in Counts until Block9 appends
 * the counts and closes the file. The functions ending in Fields are pure: they take one record
 * and return its fields in register order. TDocumentPass is stateful: it takes the rows of
 * DocumentStatement one by one through Feed, needs them grouped by document and item, and needs
 * Finish for the last document. TInventoryLayout is stateful too and lays out a paged sheet whose
 * totals are formulas chained from page to page.
 */
#include "fiscal/books/sped/cadSpedRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdValidador.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace cadSpedRules {

using rtl::Currency;
using rtl::TDateTime;

// Gives "|REG|f1|f2|". An empty field still gets its bar, so positions hold: Line("C190", {"a|b",
// ""}) gives "|C190|a b||". With no fields the result is "|REG|".
QString Line(const QString& reg, const QStringList& fields)
{
    QString line = QLatin1Char('|') + reg + QLatin1Char('|');
    for (QString f : fields) {
        // A bar or line break inside a value would shift the later fields or split the line, so
        // each becomes a space. The loop variable is a copy, which leaves the caller's list as it
        // was.
        for (QChar& c : f)
            if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
        line += f + QLatin1Char('|');
    }
    return line;
}

// Rounds to cents before formatting, so the mask has no rounding left to do. StagedC100Fields
// compares the result with kZeroMoney and so depends on zero coming out as "0,00".
QString Money(Currency value) { return rtl::FormatCurr(QStringLiteral("########0.00"), rtl::RoundCents(value)); }

// Writes up to four decimals without padding, where Money pads to two.
QString Number(double value)
{
    const double v = rtl::RoundDecimals(value, 4);
    // The test comes after the rounding, so 0.00004 and a negative zero both print as a plain "0".
    return v == 0 ? QStringLiteral("0") : rtl::FloatToStr(v);
}

QString Masked(const QString& mask, double value) { return rtl::FormatFloat(mask, value); }

QString Date(TDateTime value) { return rtl::FormatDateTime(QStringLiteral("ddmmyyyy"), value); }

// Returns the 1-based position of the first exact match, since the book refers to a unit by its
// place in the 0190 list: "UN" in {"KG", "UN"} gives 2. Case and blanks count. An absent text
// gives -1.
int LocalizaArray(const QStringList& values, const QString& text)
{
    for (int i = 0; i < values.size(); ++i)
        if (values[i] == text) return i + 1;
    return -1;
}

// True when all bits of mask are set, not just one of them: 6 has mask 2, but not mask 5, because
// 6 & 5 is 4. A mask of 0 gives true.
bool TemAtributo(int value, int mask) { return (value & mask) == mask; }

// ---- Frame --------------------------------------------------------------------------------------

void TSpedFrame::Start()
{
    // Must run before the first line of a book: lines, counts and block positions of an earlier
    // run would otherwise enter the new totals.
    Lines.clear();
    // Block 9 starts out with its opening line and the count of that line. Both wait in Counts,
    // because the block goes after all the others, and Block9's arithmetic relies on exactly one
    // entry here not being a 9900 line.
    Counts = {QStringLiteral("|9001|0|"), QStringLiteral("|9900|9001|1|")};
    openedAt_.clear();
}

void TSpedFrame::Add(const QString& reg, const QStringList& fields) { Lines.append(Line(reg, fields)); }

// The count goes to Counts, not to Lines, so it can be recorded as soon as a register is finished:
// Count("C100", 3) stores "|9900|C100|3|" for Block9 to write at the end.
void TSpedFrame::Count(const QString& reg, int n)
{
    Counts.append(Line(QStringLiteral("9900"), {reg, QString::number(n)}));
}

// Counts by scanning the lines written so far. The closing bar in the searched head keeps a
// shorter code from matching a longer one: "|C10|" does not match a C100 line.
int TSpedFrame::LinesOf(const QString& reg) const
{
    const QString head = QLatin1Char('|') + reg + QLatin1Char('|');
    int n = 0;
    for (const QString& l : Lines)
        if (l.startsWith(head)) ++n;
    return n;
}

// Writes the block's 001 line, where "0" means that data follows and "1" that the block is empty,
// the reverse of the bool. CloseBlock needs the position stored here.
void TSpedFrame::OpenBlock(const QString& block, bool hasData)
{
    // Taken before the 001 line is added, so that this line falls inside the count of CloseBlock.
    openedAt_[block] = int(Lines.size());
    Add(block + QStringLiteral("001"), {hasData ? QStringLiteral("0") : QStringLiteral("1")});
    Count(block + QStringLiteral("001"), 1);
}

// The 990 line holds the number of lines in the block, itself included. Opened at index 10 with 14
// lines now in the frame, it writes 14 - 10 + 1 = 5. A block that was not opened falls back to the
// current size and gives 1.
void TSpedFrame::CloseBlock(const QString& block)
{
    const int n = int(Lines.size()) - openedAt_.value(block, int(Lines.size())) + 1;
    Add(block + QStringLiteral("990"), {QString::number(n)});
    Count(block + QStringLiteral("990"), 1);
}

// Gives two lines, for B "|B001|1|" and "|B990|2|", and records a count for both.
void TSpedFrame::EmptyBlock(const QString& block)
{
    OpenBlock(block, false);
    CloseBlock(block);
}

// Takes all lines written so far plus this one, not a stored position. It must therefore run while
// Lines holds nothing but block 0.
void TSpedFrame::CloseBlock0()
{
    Add(QStringLiteral("0990"), {QString::number(Lines.size() + 1)});
    Count(QStringLiteral("0990"), 1);
}

// Appends the collected counts and ends the file. The order of the steps is part of the
// arithmetic, because each total is worked out from the size of Counts at that moment. It belongs
// after all other blocks, once per Start.
void TSpedFrame::Block9(const std::function<void()>& check)
{
    // Counts the 9900 lines. Of the entries present one is the 9001 line, and this line, the 9990
    // count and the 9999 count are still to come, hence + 2. With a fresh frame of 2 entries it
    // writes 4: the counts of 9001, 9900, 9990 and 9999.
    Counts.append(Line(QStringLiteral("9900"), {QStringLiteral("9900"), QString::number(Counts.size() + 2)}));
    Count(QStringLiteral("9990"), 1);
    Count(QStringLiteral("9999"), 1);
    // Here the total is the whole of block 9: the entries present plus this line and the 9999
    // line. In the same example 5 entries give 7.
    Counts.append(Line(QStringLiteral("9990"), {QString::number(Counts.size() + 2)}));
    for (const QString& l : std::as_const(Counts)) {
        // The callback is optional and runs before each line, so a caller can interrupt a long
        // list here, for instance by throwing.
        if (check) check();
        Lines.append(l);
    }
    // The file's line total, this last line included. It has to follow the loop, which adds the
    // block 9 lines it counts.
    Add(QStringLiteral("9999"), {QString::number(Lines.size() + 1)});
}

// The day itself counts: a period that starts on 31/12/2015 has the block. The time of day is
// dropped first.
bool HasBlockK(TDateTime periodStart) { return rtl::DateOf(periodStart) >= rtl::EncodeDate(2015, 12, 31); }

// Makes a text that toLatin1 can convert without loss. Characters below 256, such as "ç", stay as
// they are. Others are reduced to their base letter or replaced by "?".
QString Latin1Text(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 256) {
            out += c;
            continue;
        }
        // Decomposition puts the base letter first and its marks after it: "ā" becomes "a" plus a
        // macron, and the "a" is kept. The euro sign has no ASCII letter as its base and gives
        // "?".
        const QString base = QString(c).normalized(QString::NormalizationForm_D);
        out += !base.isEmpty() && base.at(0).unicode() < 128 && base.at(0).isLetter() ? base.at(0) : QLatin1Char('?');
    }
    return out;
}

// Each line ends in CR LF, the last one too, and takes one byte per character.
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

// Both ends are inclusive. A month outside 1 to 12 stands for the whole year.
TPeriod MonthPeriod(int year, int month)
{
    if (month < 1 || month > 12) return {rtl::EncodeDate(year, 1, 1), rtl::EncodeDate(year, 12, 31)};
    const TDateTime first = rtl::EncodeDate(year, month, 1);
    // Stepping to the first of the next month and back one day spares a table of month lengths:
    // for 02/2024, 01/03/2024 less one day is 29/02/2024. December passes through January of the
    // next year.
    return {first, rtl::IncMonth(first, 1) - 1};
}

QString ShortDate(TDateTime day) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), day); }

// Accepts dd/mm/yy and dd/mm/yyyy with blanks around them. A text of another form returns false
// and leaves day untouched.
bool ParseShortDate(const QString& text, TDateTime& day)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{2})/(\\d{2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return false;
    int year = m.captured(3).toInt();
    // Two digits always mean this century: 99 becomes 2099. Four digits are taken as typed.
    if (m.captured(3).size() == 2) year += 2000;
    // The form checks digits only, so the calendar decides here: 31/02/24 passes the pattern and
    // is refused by this call.
    return rtl::TryEncodeDate(year, m.captured(2).toInt(), m.captured(1).toInt(), day);
}

// Gives the folder of the month's XML files, named yyyymm, such as 202403. For another machine it
// is a network path that starts with the host; for this one it is a path on drive c.
QString XmlFolder(const QString& serverHost, TDateTime day)
{
    const QString month = rtl::FormatDateTime(QStringLiteral("yyyymm"), day);
    // An empty host is the embedded database of this machine.
    const bool remote = !serverHost.isEmpty() && serverHost.toUpper() != QStringLiteral("LOCALHOST") &&
                        serverHost.mid(1, 1) != QStringLiteral(":");
    // A colon as the second character, as in "C:\...", also marks the host text as a local path,
    // as do an empty host and "localhost" in any case.
    if (remote) return QStringLiteral("\\\\") + serverHost + QStringLiteral("\\rivurudi\\mirav\\nfe\\") + month;
    return QStringLiteral("c:\\rivurudi\\mirav\\nfe\\") + month;
}

// The first day after the stock month, an exclusive bound: 12/2023 gives 01/01/2024. StockDate
// steps back from it to the last day. The month must be 1 to 12.
TDateTime StockLimit(int year, int month) { return rtl::IncMonth(rtl::EncodeDate(year, month, 1), 1); }

// March 2024 gives "SPED MARCO - 2024.txt"; the accents are taken out of the month name.
QString ProposedFileName(const QString& monthName, const QString& year)
{
    return QStringLiteral("SPED ") + FuncoesU::StripAccents(monthName) + QStringLiteral(" - ") + year +
           QStringLiteral(".txt");
}

// Only the part after the last slash of either kind is searched for a dot, so "c:\a.b\sped" still
// gets ".txt". A name with any dot of its own, such as "sped.2024", is left as it is.
QString WithTxtExtension(const QString& fileName)
{
    const int slash = int(std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))));
    return fileName.mid(slash + 1).contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".txt");
}

// ---- Staging ------------------------------------------------------------------------------------

TDocumentUse DocumentUse(const nfe::TNFe& document, const QString& companyCnpj, TDateTime first, TDateTime last)
{
    // A document is ignored as soon as one test fails: model, status, issue date, then issuer.
    // What passes is authorised with status 100 and cancelled with 101.
    const int model = document.Ide.modelo;
    const int status = document.procNFe.cStat;
    const TDateTime issued = document.Ide.dEmi;
    if (model != 55 && model != 65) return TDocumentUse::Ignored;
    if (status != 100 && status != 101) return TDocumentUse::Ignored;
    // The bound is midnight after the last day, so a document issued on that day at 23:59 still
    // belongs to the period.
    if (issued < rtl::DateOf(first) || issued >= rtl::DateOf(last) + 1) return TDocumentUse::Ignored;
    const QString cnpj = FuncoesU::OnlyDigits(companyCnpj);
    // Both numbers are reduced to digits, so punctuation makes no difference. Without the empty
    // test, a company lacking a number would match a document lacking an issuer number.
    if (cnpj.isEmpty() || FuncoesU::OnlyDigits(document.Emit.CNPJCPF) != cnpj) return TDocumentUse::Ignored;
    return status == 100 ? TDocumentUse::Authorised : TDocumentUse::Cancelled;
}

// Copies the head of a document into its staging record, cutting the texts to fixed lengths.
// StagedC100Fields and CancelledC100Fields later turn that record into a C100 line.
TStagedDocument StagedDocument(const nfe::TNFe& document, bool cancelled)
{
    TStagedDocument d;
    d.Modelo = document.Ide.modelo;
    // For model 65 the tax number stays empty, so a consumer document carries no participant
    // number even when the XML names one.
    if (d.Modelo != 65) d.CpfCnpj = FuncoesU::OnlyDigits(document.Dest.CNPJCPF).left(20);
    if (cancelled) d.Cancelada = QStringLiteral("S");
    d.Serie = QString::number(document.Ide.serie).left(3);
    d.NF = document.Ide.nNF;
    // The Id of an NF-e is "NFe" followed by the 44-digit key; keeping the digits drops the
    // prefix.
    d.Chave = FuncoesU::OnlyDigits(document.infNFe.ID).left(50);
    d.Data = document.Ide.dEmi;
    const QString indicator = dfe::PaymentIndicatorToCode(document.Ide.indPag);
    // A document without the payment indicator is staged as 2, where toInt on the empty text would
    // give 0, a valid code with another meaning.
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

// A three-digit CSOSN stands by itself: "102" stays "102". Otherwise the origin goes before the
// CST: "0" and "60" give "060".
QString ItemIcmsSituation(const QString& origin, const QString& cst, const QString& csosn)
{
    return csosn.size() == 3 ? csosn : origin + cst;
}

// Works out the situation by which items are grouped for C190. A nature of operation that does not
// begin with "VENDA", in capitals, puts the item under "090" whatever its own code; a sale keeps
// its own.
QString AnalyticIcmsSituation(const QString& origin, const QString& cst, const QString& csosn, const QString& natOp)
{
    if (natOp.left(5) != QStringLiteral("VENDA")) return QStringLiteral("090");
    return ItemIcmsSituation(origin, cst, csosn);
}

// Flattens one item of a document into its staging record. The record holds two sets of codes:
// those of the item line (CstIcms, Cfop) and those of the C190 groups (AnalyticCst, AnalyticCfop,
// VlOpr).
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
    // PIS and COFINS can be charged by percentage or by an amount per unit, so both rates are kept
    // in separate fields.
    s.VlBcPis = pis.vBC;
    s.AliqPisPc = pis.pPIS;
    s.AliqPisVl = pis.vAliqProd;
    s.VlPis = pis.vPIS;
    s.CstCofins = dfe::CofinsCstToCode(cofins.CST).left(3);
    s.VlBcCofins = cofins.vBC;
    s.AliqCofinsPc = cofins.pCOFINS;
    s.AliqCofinsVl = cofins.vAliqProd;
    s.VlCofins = cofins.vCOFINS;
    // This can differ from CstIcms above: an item with "060" in a document that is not a sale
    // keeps "060" on its own line and counts under "090" in the group.
    s.AnalyticCst = AnalyticIcmsSituation(origin, cst, csosn, document.Ide.natOp).left(3);
    s.AnalyticCfop = FuncoesU::OnlyDigits(p.CFOP).left(10);
    // The operation's value as the customer pays it. Goods 100, discount 10, freight 5,
    // substitution 3 and IPI 2 give 100. The normal ICMS is not added, since it is already inside
    // the price.
    s.VlOpr = p.vProd - p.vDesc + p.vFrete + p.vSeg + p.vOutro + icms.vICMSST + ipi.vIPI;
    return s;
}

// Returns the key of the document that an event file cancels, or an empty text for any other
// event. The key and the kind of event are collected separately and joined at the end, so their
// order in the file does not matter.
QString CancelledKey(const QByteArray& eventFile)
{
    QXmlStreamReader xml(eventFile);
    bool cancellation = false;
    QString key;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // The name has no namespace prefix. It is a view that holds only until the reader moves
        // on, so it is compared before readElementText is called.
        const QStringView name = xml.name();
        if (name == QLatin1String("descEvento")) {
            if (xml.readElementText().trimmed() == QStringLiteral("Cancelamento")) cancellation = true;
        } else if (name == QLatin1String("chNFe") && key.isEmpty()) {
            key = xml.readElementText().trimmed();
        }
    }
    // A damaged file ends the loop early; the key still counts if both elements were read before
    // the damage.
    return cancellation ? key : QString();
}

void TStagingTotals::Add(int modelo, Currency vNF, bool cancelled)
{
    // Each document goes into one model sum and one overall sum, and into TotalListados whether
    // cancelled or not. A valid 65 of 10 and a cancelled 55 of 30 give TotalSaidas 10, TotalCanc
    // 30 and TotalListados 40. Any model but 65 counts as NF-e.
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
    // The order is by name. The filters let hidden and system entries and folders through, so a
    // folder whose name ends in .xml is listed too and the reader must expect it. A folder that
    // does not exist gives an empty list.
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
    // Step 2 has no text of its own and gets the empty one, like any number outside the list.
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

// Keeps the file name alone, without its folder, and swaps the extension: "c:\x\SPED MARCO -
// 2024.txt" gives "SPED MARCO - 2024.zip".
QString SpedArchiveName(const QString& spedFile)
{
    const int slash = int(std::max(spedFile.lastIndexOf(QLatin1Char('/')), spedFile.lastIndexOf(QLatin1Char('\\'))));
    QString name = spedFile.mid(slash + 1);
    // Drops exactly three characters and keeps the dot, so the name must end in a three-letter
    // extension.
    name.chop(3);
    return name + QStringLiteral("zip");
}

} // namespace cadSpedRules

// ---- Units, items and the database documents of block C ----------------------------------------

namespace cadSpedRules {

namespace {

const QString kNotExcluded = QStringLiteral("COALESCE(V.EXCLUIDO, '') IN ('', 'N')");
const QString kNotCancelled = QStringLiteral("COALESCE(I.QTDECANCELADA, 0) = 0");
const QString kUsedTypes =
    QStringLiteral("COALESCE(P.PROD_TIPOITEM, '') NOT IN ('MATERIAL PARA USO E CONSUMO', 'ATIVO IMOBILIZADO')");
// Characters 21 and 22 of an access key are the model. A document without a key is kept, because
// nothing marks it as a 65.
const QString kNotModel65 =
    QStringLiteral("(COALESCE(V.NOTA_CHAVE_NFE, '') = '' OR SUBSTRING(V.NOTA_CHAVE_NFE FROM 21 FOR 2) <> '65')");
// The cost of one unit out of a pack: a cost of 120 with 12 units gives 10. With zero or null
// units the ELSE branch takes the cost as it is, which also avoids a division by zero.
const QString kUnitCost = QStringLiteral("CASE WHEN P.QT_UND > 0 THEN P.CUSTO / P.QT_UND ELSE P.CUSTO END");

// Columns 9 to 19 and 22 of the item statement read from the product P, its NCM row N and the tax
// row T; name and factor columns given.
QString ItemTail(const QString& name, const QString& factor)
{
    // Each branch of ItemStatement calls this at the same place, because a union matches its
    // columns by position. The casts give the branches the same types where one has a value and
    // another only a null.
    return QStringLiteral(", CAST(") + name +
           QStringLiteral(" AS VARCHAR(400)) AS NOME_PRODUTO, P.COD_BARRAS, P.UNIDADE, P.PROD_TIPOITEM, P.NCM, "
                          "P.UNIDADE_COMPRA, CAST(") +
           factor +
           QStringLiteral(" AS DOUBLE PRECISION) AS FATOR_CONVERSAO, P.EX_TIPI, T.ALIQ_DENTRO, T.CSOSN, T.ALIQ_FORA");
}

const QString kProductJoins =
    QStringLiteral(" JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM LEFT "
                   "JOIN GRUPO G ON "
                   "G.CODIGO_GRUPO = P.CODIGO_GRUPO LEFT JOIN IMPOSTOS T ON T.COD_IMPOSTOS = G.COD_IMPOSTOS");

// Grouping by all plain columns merges identical rows. Columns 20 and 21 are left out, since in
// the stock branch they are a subselect and a MAX. The numbers are positions in the select list
// and must move with it.
const QString kGrouping =
    QStringLiteral(" GROUP BY 22, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19");

} // namespace

// Collects the units that the item lines can refer to, one SELECT per source, joined at the end.
// The parameters depend on the options: PDATA1NOVO and PDATA2NOVO exist only with a day option,
// PTIPO and PDATA only with block H and no day option.
QString UnitStatement(const TItemOptions& o)
{
    const QString from =
        QStringLiteral(" FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL JOIN PRODUTOS P "
                       "ON P.COD_PRODUTO = I.COD_PRODUTO WHERE ") +
        kNotCancelled + QStringLiteral(" AND ") + kNotExcluded;
    const QString entries = QStringLiteral(" AND V.ENTRADA_SAIDA = 'ENTRADA' AND V.NOTA_GERAR_SPED = 'S'");
    QStringList parts;
    // PDATA2 is inclusive in this statement, whereas PDATA2NOVO is exclusive, and so is PDATA2 in
    // ItemStatement. A caller cannot bind the same value to all of them.
    parts << QStringLiteral(
                 "SELECT CAST(P.UNIDADE AS VARCHAR(10)) AS UNIDADE, CAST(1 AS DOUBLE PRECISION) AS QUANTIDADE") +
                 from +
                 QStringLiteral(" AND V.NOTA_DT_ENTRADA >= :PDATA1 AND V.NOTA_DT_ENTRADA <= :PDATA2 AND "
                                "((V.ENTRADA_SAIDA = 'ENTRADA' AND V.NOTA_GERAR_SPED = 'S') OR (V.MODELO = 1 AND "
                                "V.STATUS_NOTA = 'EMITIDA')) GROUP BY 1");
    const bool dayOption = o.Compras || o.Vendas;
    if (dayOption) {
        // Sales alone look at the sale date of issued exits. With purchases chosen, alone or
        // together with sales, the entries and their entry date decide.
        if (o.Vendas && !o.Compras)
            parts << QStringLiteral("SELECT CAST(P.UNIDADE AS VARCHAR(10)), CAST(1 AS DOUBLE PRECISION)") + from +
                         QStringLiteral(" AND ") + kUsedTypes +
                         QStringLiteral(" AND V.ENTRADA_SAIDA = 'SAÍDA' AND V.STATUS_NOTA = 'EMITIDA' AND "
                                        "V.DT_VENDA >= :PDATA1NOVO AND V.DT_VENDA < :PDATA2NOVO GROUP BY 1");
        else
            parts << QStringLiteral("SELECT CAST(P.UNIDADE AS VARCHAR(10)), CAST(1 AS DOUBLE PRECISION)") + from +
                         QStringLiteral(" AND ") + kUsedTypes + entries +
                         QStringLiteral(" AND V.NOTA_DT_ENTRADA >= :PDATA1NOVO AND V.NOTA_DT_ENTRADA < :PDATA2NOVO "
                                        "GROUP BY 1");
        // The entries of the chosen days also bring in the units they were bought in, which may
        // differ from the product's own unit.
        parts << QStringLiteral("SELECT CAST(I.UNIDADE_COMPRA AS VARCHAR(10)), CAST(1 AS DOUBLE PRECISION)") + from +
                     QStringLiteral(" AND ") + kUsedTypes + entries +
                     QStringLiteral(
                         " AND V.NOTA_DT_ENTRADA >= :PDATA1NOVO AND V.NOTA_DT_ENTRADA < :PDATA2NOVO GROUP BY 1");
    }
    parts << QStringLiteral("SELECT CAST(I.UNIDADE_COMPRA AS VARCHAR(10)), CAST(1 AS DOUBLE PRECISION)") + from +
                 entries +
                 QStringLiteral(" AND V.NOTA_DT_ENTRADA >= :PDATA1 AND V.NOTA_DT_ENTRADA <= :PDATA2 GROUP BY 1");
    // The fuels of the LMC lines get their 0200 whether or not they were bought or sold, so
    // their units are listed with the same bounds.
    parts << QStringLiteral("SELECT CAST(P.UNIDADE AS VARCHAR(10)), CAST(1 AS DOUBLE PRECISION) FROM CAD_LMC L JOIN "
                            "PRODUTOS P ON P.COD_PRODUTO = L.COD_PRODUTO WHERE L.LMC_DIA >= :PDATA1 AND L.LMC_DIA <= "
                            ":PDATA2 GROUP BY 1");
    // The stock log is a source only when the inventory is not estimated from movements; with a
    // day option the parts above have already added the units.
    if (o.BlockH && !dayOption) {
        parts << QStringLiteral(
                     "SELECT CAST(P.UNIDADE AS VARCHAR(10)), CAST(L.LOG_QTDE_ATUAL AS DOUBLE PRECISION) FROM "
                     "LOG_PRODUTOS L JOIN PRODUTOS P ON P.COD_PRODUTO = L.COD_PRODUTO WHERE L.LOG_ESTOQUE = 1 "
                     "AND L.LOG_TIPO = :PTIPO AND L.LOG_DATA <= :PDATA AND P.CUSTO > 0 AND ") +
                     kUsedTypes;
        // Without the fiscal stock, the products that have a quantity in stock now add their units
        // too, even when the log query finds nothing for them.
        if (!o.FiscalStock)
            parts << QStringLiteral(
                         "SELECT CAST(P.UNIDADE AS VARCHAR(10)), CAST(1 AS DOUBLE PRECISION) FROM PRODUTOS P "
                         "WHERE P.QT_ESTOQUE > 0 AND ") +
                         kUsedTypes + QStringLiteral(" GROUP BY 1");
    }
    // UNION removes equal rows, but a unit may come back several times with different quantities,
    // the largest first. ORDER BY goes by position and applies to the whole union.
    return parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2 DESC");
}

// Builds up to three branches of the same 22 columns: movements ('02' in column 2), stock ('03')
// and staged items ('04'). The options decide which branches exist, how cost is worked out and
// which dates are bound. Column names come from the first branch.
QString ItemStatement(const TItemOptions& o)
{
    const bool dayOption = o.Compras || o.Vendas;
    QString cost = kUnitCost;
    // Spreads the item's extra charges over its quantity: IPI 6, freight 4 and discount 2 on a
    // quantity of 4 add 2 per unit. A zero or null quantity is handled so that the division cannot
    // fail.
    const QString perUnit = QStringLiteral(
        "(COALESCE(I.VL_IPI, 0) + COALESCE(I.VL_FRETE, 0) + COALESCE(I.VL_ICMS_SUBST, 0) - COALESCE(I.DESCONTO, 0)) / "
        "(CASE WHEN COALESCE(I.QTDE, 0) = 0 THEN 1 ELSE I.QTDE END)");
    // With that 2 per unit and a unit price of 10, the sales option gives 10 * 0.6 + 2 = 8,
    // rounded to cents, and the purchase option 10 + 2 = 12. Without a day option the product's
    // own unit cost stays.
    if (o.Vendas) cost = QStringLiteral("ROUND(COALESCE(I.VL_UNIT, 0) * 0.6 + ") + perUnit + QStringLiteral(", 2)");
    else if (o.Compras) cost = QStringLiteral("COALESCE(I.VL_UNIT, 0) + ") + perUnit;
    QString where;
    const QString entry = QStringLiteral("V.ENTRADA_SAIDA = 'ENTRADA' AND V.NOTA_GERAR_SPED = 'S' AND ") +
                          kNotExcluded + QStringLiteral(" AND ") + kNotModel65;
    // Both day options read two windows, each with an exclusive end: PDATA1 to PDATA2 for all
    // kinds of item, and PDATA3 to PDATA4 without consumption goods and fixed assets. The other
    // two cases bind PDATA1 and PDATA2 alone.
    if (o.Compras)
        where = kNotExcluded + QStringLiteral(" AND ") + kNotCancelled + QStringLiteral(" AND ") + entry +
                QStringLiteral(" AND V.BO_ORCAMENTO = 'N' AND ((V.NOTA_DT_ENTRADA >= :PDATA1 AND V.NOTA_DT_ENTRADA < "
                               ":PDATA2) OR (V.NOTA_DT_ENTRADA >= :PDATA3 AND V.NOTA_DT_ENTRADA < :PDATA4 AND ") +
                kUsedTypes + QStringLiteral("))");
    else if (o.Vendas)
        where =
            kNotExcluded + QStringLiteral(" AND ") + kNotCancelled +
            QStringLiteral(" AND V.ENTRADA_SAIDA = 'SAÍDA' AND V.BO_ORCAMENTO = 'N' AND V.STATUS_NOTA = 'EMITIDA' AND "
                           "((V.DT_VENDA >= :PDATA1 AND V.DT_VENDA < :PDATA2) OR (V.DT_VENDA >= :PDATA3 AND "
                           "V.DT_VENDA < :PDATA4 AND ") +
            kUsedTypes + QStringLiteral("))");
    else if (o.ItensSaida)
        where =
            QStringLiteral("V.BO_ORCAMENTO = 'N' AND V.NOTA_DT_ENTRADA >= :PDATA1 AND V.NOTA_DT_ENTRADA < :PDATA2 AND "
                           "((") +
            entry + QStringLiteral(") OR (V.MODELO = 1 AND V.STATUS_NOTA = 'EMITIDA'))");
    else
        where = entry + QStringLiteral(" AND V.BO_ORCAMENTO = 'N' AND V.NOTA_DT_ENTRADA >= :PDATA1 AND "
                                       "V.NOTA_DT_ENTRADA < :PDATA2");
    // A day option replaces the stock log, so the '03' branch appears only for block H without
    // one, and with it the parameters PTIPO and PDATA.
    const bool stock = o.BlockH && !dayOption;
    QString movement =
        QStringLiteral(
            "SELECT I.COD_PRODUTO, CAST('02' AS VARCHAR(2)) AS COLUMN2, CAST(COALESCE(V.DT_TRANSMISSAO, "
            "V.DT_VENDA) AS TIMESTAMP) AS DT_VENDA, CAST(V.NOTA_DT_ENTRADA AS TIMESTAMP) AS NOTA_DT_ENTRADA, "
            "V.NOTA_FISCAL, CAST(V.ENTRADA_SAIDA AS VARCHAR(10)) AS ENTRADA_SAIDA, CAST(I.QTDE AS DOUBLE "
            "PRECISION) AS QTDE, CAST(") +
        cost + QStringLiteral(" AS DOUBLE PRECISION) AS CUSTO") +
        ItemTail(QStringLiteral("P.NOME_PRODUTO"), QStringLiteral("NULL")) +
        QStringLiteral(
            ", CAST(NULL AS DOUBLE PRECISION) AS QUANTIDADE, CAST(NULL AS TIMESTAMP) AS LOG_DATA, N.NCM_SBST "
            "FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL") +
        kProductJoins + QStringLiteral(" WHERE ") + where;
    // The movements are grouped only when they are the sole branch; with a stock or staged branch
    // their rows stay one per item.
    if (!stock && !o.ItensSaida) movement += kGrouping;
    QStringList parts{movement};
    // One row per product that has a stock log entry before PDATA; the inner join leaves out the
    // rest. FiscalStock picks which of the product's present quantities is read. QUANTIDADE is the
    // quantity in the latest log row before PDATA, the one with the highest LOG_CODIGO.
    if (stock)
        parts << QStringLiteral("SELECT P.COD_PRODUTO, CAST('03' AS VARCHAR(2)), CAST(P.DT_INATIVO AS TIMESTAMP), "
                                "CAST(NULL AS TIMESTAMP), CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(10)), CAST(") +
                     (o.FiscalStock ? QStringLiteral("P.QT_ESTOQUE_FISCAL") : QStringLiteral("P.QT_ESTOQUE")) +
                     QStringLiteral(" AS DOUBLE PRECISION), CAST(") + kUnitCost +
                     QStringLiteral(" AS DOUBLE PRECISION)") +
                     ItemTail(QStringLiteral("P.NOME_PRODUTO"), QStringLiteral("P.FATOR_CONVERSAO")) +
                     QStringLiteral(
                         ", CAST((SELECT FIRST 1 M.LOG_QTDE_ATUAL FROM LOG_PRODUTOS M WHERE M.COD_PRODUTO = "
                         "P.COD_PRODUTO AND M.LOG_ESTOQUE = 1 AND M.LOG_TIPO = :PTIPO AND M.LOG_DATA < :PDATA "
                         "ORDER BY M.LOG_CODIGO DESC) AS DOUBLE PRECISION), CAST(MAX(L.LOG_DATA) AS "
                         "TIMESTAMP), N.NCM_SBST FROM PRODUTOS P JOIN LOG_PRODUTOS L ON L.COD_PRODUTO = "
                         "P.COD_PRODUTO AND L.LOG_TIPO = :PTIPO AND L.LOG_ESTOQUE = 1 AND L.LOG_DATA < :PDATA "
                         "LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM LEFT JOIN GRUPO G ON G.CODIGO_GRUPO = "
                         "P.CODIGO_GRUPO LEFT JOIN IMPOSTOS T ON T.COD_IMPOSTOS = G.COD_IMPOSTOS WHERE ") +
                     kUsedTypes + kGrouping;
    // The staged items are made distinct before they meet the products: a month's hundreds of
    // thousands of lines name a few thousand products. Their length keeps descriptions that
    // differ by trailing blanks apart, as the grouping of the names does.
    if (o.ItensSaida)
        parts << QStringLiteral("SELECT P.COD_PRODUTO, CAST('04' AS VARCHAR(2)), CAST(NULL AS TIMESTAMP), CAST(NULL AS "
                                "TIMESTAMP), CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(10)), CAST(NULL AS DOUBLE "
                                "PRECISION), CAST(NULL AS DOUBLE PRECISION)") +
                     ItemTail(QStringLiteral("CASE WHEN COALESCE(S.SPEDSAIDA170_DESCR_COMPL, P.NOME_PRODUTO) = "
                                             "P.NOME_PRODUTO THEN P.NOME_PRODUTO ELSE P.NOME_PRODUTO || ' (' || "
                                             "S.SPEDSAIDA170_DESCR_COMPL || ')' END"),
                              QStringLiteral("NULL")) +
                     QStringLiteral(
                         ", CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS TIMESTAMP), N.NCM_SBST FROM (SELECT "
                         "DISTINCT X.SPEDSAIDA170_COD_ITEM, X.SPEDSAIDA170_DESCR_COMPL, "
                         "CHAR_LENGTH(X.SPEDSAIDA170_DESCR_COMPL) AS DESCR_LEN FROM CAD_SPEDSAIDA170 X) S JOIN "
                         "PRODUTOS P ON CAST(P.COD_PRODUTO AS VARCHAR(60)) = "
                         "S.SPEDSAIDA170_COD_ITEM LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM LEFT JOIN GRUPO G ON "
                         "G.CODIGO_GRUPO = P.CODIGO_GRUPO LEFT JOIN IMPOSTOS T ON T.COD_IMPOSTOS = "
                         "G.COD_IMPOSTOS") +
                     kGrouping;
    // UNION ALL keeps repeated products, so the sort has to bring the rows of one product together
    // for a reader that goes forward once. Two of the orders begin with column 22, the
    // substitution flag.
    QString order;
    if (o.ItensSaida) order = QStringLiteral(" ORDER BY 22, 9, 1, 3");
    else if (o.Compras) order = QStringLiteral(" ORDER BY 22, 1, 6, 3");
    else order = QStringLiteral(" ORDER BY 1, 6, 3");
    return parts.join(QStringLiteral(" UNION ALL ")) + order;
}

// Gives the number of stock units in one purchase unit, the largest found in the period: 24 units
// bought as 2 boxes give 12. Without a purchase quantity the item is divided by itself and gives
// 1. If both are zero the factor is null, which ConversionFactor prints as 1.
QString ConversionStatement()
{
    return QStringLiteral(
        "SELECT I.UNIDADE_COMPRA, MAX(I.QTDE / NULLIF(CASE WHEN I.QTDE_COMPRA > 0 THEN I.QTDE_COMPRA ELSE I.QTDE END, "
        "0)) "
        "AS FATOR FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE I.COD_PRODUTO = :PPRODUTO AND "
        "V.ENTRADA_SAIDA = 'ENTRADA' AND COALESCE(V.EXCLUIDO, '') IN ('', 'N') AND V.NOTA_GERAR_SPED = 'S' AND "
        "V.NOTA_DT_ENTRADA >= :PINICIO AND V.NOTA_DT_ENTRADA < :PFIM GROUP BY I.UNIDADE_COMPRA ORDER BY 1");
}

// PFIM is the last day itself here and in FuelItemStatement, but the day after the window in
// ConversionStatement.
QString NozzleStatement()
{
    return QStringLiteral("SELECT DISTINCT L.BICOS_CODIGO FROM CAD_LMC L WHERE L.LMC_DIA >= :PINICIO AND L.LMC_DIA <= "
                          ":PFIM AND L.BICOS_CODIGO IS NOT NULL ORDER BY 1");
}

QString FuelItemStatement()
{
    return QStringLiteral("SELECT DISTINCT P.COD_PRODUTO, CAST(P.NOME_PRODUTO AS VARCHAR(400)) AS NOME_PRODUTO, "
                          "P.COD_BARRAS, P.UNIDADE, P.PROD_TIPOITEM, P.NCM, P.EX_TIPI, T.ALIQ_DENTRO FROM CAD_LMC L "
                          "JOIN PRODUTOS P ON P.COD_PRODUTO = L.COD_PRODUTO LEFT JOIN GRUPO G ON G.CODIGO_GRUPO = "
                          "P.CODIGO_GRUPO LEFT JOIN IMPOSTOS T ON T.COD_IMPOSTOS = G.COD_IMPOSTOS WHERE L.LMC_DIA >= "
                          ":PINICIO AND L.LMC_DIA <= :PFIM ORDER BY 1");
}

// Joins two halves with the same columns: documents the company numbered itself (NF_EMISSOR above
// 0), and entries without such a number that are marked for the book. Rows come per item and per
// tax, so an item can appear twice, once for PIS and once for COFINS; TDocumentPass puts them
// together again.
QString DocumentStatement(bool fiscalStock, bool byCfop)
{
    // The sums are over the item values as transmitted, rounded item by item. Without the fiscal
    // stock they are zeros, which makes TDocumentPass::ItemEnd fall back on the document's own
    // totals.
    const QString transmitted =
        fiscalStock
            ? QStringLiteral(
                  "CAST((SELECT SUM(ROUND(X.VENDAITEM_BRUTO_TRANSMITIDO, 2) - ROUND(X.VENDAITEM_DESC_TRANSMITIDO, 2)) "
                  "FROM VENDAITEM X WHERE X.NOTA_FISCAL = V.NOTA_FISCAL AND COALESCE(X.QTDECANCELADA, 0) = 0) AS "
                  "DOUBLE "
                  "PRECISION) AS LIQUIDO_TRANSMITIDO, CAST((SELECT SUM(ROUND(X.VENDAITEM_BRUTO_TRANSMITIDO, 2)) FROM "
                  "VENDAITEM X WHERE X.NOTA_FISCAL = V.NOTA_FISCAL AND COALESCE(X.QTDECANCELADA, 0) = 0) AS DOUBLE "
                  "PRECISION) AS BRUTO_TRANSMITIDO, CAST((SELECT SUM(ROUND(X.VENDAITEM_DESC_TRANSMITIDO, 2)) FROM "
                  "VENDAITEM X WHERE X.NOTA_FISCAL = V.NOTA_FISCAL AND COALESCE(X.QTDECANCELADA, 0) = 0) AS DOUBLE "
                  "PRECISION) AS DESCONTO_TRANSMITIDO")
            : QStringLiteral("CAST(0 AS DOUBLE PRECISION) AS LIQUIDO_TRANSMITIDO, CAST(0 AS DOUBLE PRECISION) AS "
                             "BRUTO_TRANSMITIDO, CAST(0 AS DOUBLE PRECISION) AS DESCONTO_TRANSMITIDO");
    const QString columns =
        QStringLiteral(
            "SELECT CASE WHEN COALESCE(V.NF_ENTRADA, 0) <> 0 THEN V.NF_ENTRADA ELSE V.NF END AS NF, V.NOTA_FISCAL, "
            "I.VL_VENDIDO, I.VL_FRETE, I.VL_SEGURO, I.VL_OUTRAS_DESP, V.TOTAL_LIQUIDO, I.COD_VENDAITEM, I.COD_PRODUTO, "
            "I.BC_ICMS_ST, I.VL_ICMS_SUBST, I.COD_CFOP, V.STATUS, I.CST, I.PC_ICMS, I.VL_IPI, F.CST AS CST_PISCOFINS, "
            "F.INCIDENCIA, F.BO_IMPOSTO, ") +
        transmitted +
        QStringLiteral(
            ", V.ENTRADA_SAIDA, V.COD_CLIENTE, V.DESCONTO_PRODUTOS AS TOTAL_DESCONTO, V.FORMA_PAGAMENTO, "
            "V.TOTAL_BRUTO, "
            "C.CFOP_FINANCEIRO_SN, C.CFOP_ESTOQUE_SN, CAST(C.NATUREZA_CFOP AS VARCHAR(400)) AS NATUREZA_CFOP, "
            "K.CPF_CNPJ, V.NOTA_MODELO, V.NOTA_SIT_DOCUMENTO, V.NOTA_SERIE, V.NF_EMISSOR, V.NOTA_CHAVE_NFE, V.CHAVE, "
            "COALESCE(V.DT_TRANSMISSAO, V.DT_VENDA) AS DT_VENDA, V.NOTA_DT_ENTRADA, V.FRETE, V.NOTA_VL_FRETE, "
            "V.NOTA_VL_SEGURO, V.NOTA_VL_OUTRAS_DESP, V.NOTA_BC_ICMS_SUBST, V.NOTA_VL_ICMS_SUBST, V.NOTA_VL_IPI, "
            "I.QTDE, "
            "I.QTDE_COMPRA, I.UNIDADE_COMPRA, I.UNIDADE, I.DESCONTO, T.CST AS CST_ICMS, T.CST_IPI_ENTRADA, "
            "T.ALIQ_DENTRO, T.CSOSN, T.ORIGEM, V.MODELO");
    // An item meets only its group's PIS and COFINS rows of its own direction: one row of each tax.
    const auto from = [](const char* direction) {
        // The items are a left join so that a document without any still returns a row. Its CFOP
        // is then null, and that is what TDocumentPass::Feed recognises and stops on.
        return QStringLiteral(
                   " FROM VENDA V LEFT JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL LEFT JOIN CFOP C ON "
                   "C.COD_CFOP = "
                   "I.COD_CFOP LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO LEFT JOIN GRUPO G ON "
                   "G.CODIGO_GRUPO "
                   "= P.CODIGO_GRUPO LEFT JOIN IMPOSTOS T ON T.COD_IMPOSTOS = G.COD_IMPOSTOS LEFT JOIN PISCOFINS F ON "
                   "F.COD_IMPOSTOS = G.COD_IMPOSTOS AND F.BO_ENTRADA_SAIDA = '") +
               QString::fromUtf8(direction) +
               QStringLiteral("' LEFT JOIN CLIENTES K ON K.COD_CLIENTE = V.COD_CLIENTE LEFT JOIN ESTADOS E ON "
                              "E.COD_ESTADO = K.COD_ESTADO WHERE COALESCE(I.QTDECANCELADA, 0) = 0 AND "
                              "COALESCE(V.EXCLUIDO, 'N') = 'N' AND ");
    };
    const QString company =
        columns + from("SAÍDA") +
        QStringLiteral(
            "(COALESCE(I.VENDAITEM_QT_TRANSMITIDA, 0) > 0 OR (V.MODELO = 1 AND V.STATUS_NOTA = 'EMITIDA')) "
            "AND COALESCE(V.DT_TRANSMISSAO, V.DT_VENDA) >= :PDATA1 AND COALESCE(V.DT_TRANSMISSAO, V.DT_VENDA) "
            "< :PDATA2 AND V.NF_EMISSOR > 0 AND (SUBSTRING(V.CHAVE FROM 24 FOR 2) = '55' OR V.MODELO = 1 OR "
            "V.CHAVE = '')");
    const QString others = columns + from("ENTRADA") +
                           QStringLiteral("V.NOTA_DT_ENTRADA >= :PDATA1 AND V.NOTA_DT_ENTRADA < :PDATA2 AND "
                                          "COALESCE(V.NF_EMISSOR, 0) = 0 AND V.NOTA_GERAR_SPED = 'S'");
    // Positions in the column list: NF_EMISSOR 35, NOTA_FISCAL 2, COD_CFOP 12, CST 14, CSOSN 55,
    // COD_VENDAITEM 8, PC_ICMS 15, CST_ICMS 52, ALIQ_DENTRO 54, CST_IPI_ENTRADA 53.
    const QString rest = QStringLiteral("14, 55, 8, 15, 52, 54, 53");
    // TDocumentPass needs the second order, in which the rows of a document stay together with
    // equal CFOPs side by side. The first spreads a document over its CFOPs and suits a reader
    // that goes by CFOP.
    const QString order =
        byCfop ? QStringLiteral(" ORDER BY 12, 35, 2, ") + rest : QStringLiteral(" ORDER BY 35, 2, 12, ") + rest;
    return company + QStringLiteral(" UNION ALL ") + others + order;
}

// The text must match in capitals and accents; anything else, an empty kind included, counts as
// goods for resale, "00".
QString ItemType(const QString& kind)
{
    static const QMap<QString, QString> types = {{QStringLiteral("MERCADORIA PARA REVENDA"), QStringLiteral("00")},
                                                 {QStringLiteral("MATÉRIA-PRIMA"), QStringLiteral("01")},
                                                 {QStringLiteral("EMBALAGEM"), QStringLiteral("02")},
                                                 {QStringLiteral("PRODUTO EM PROCESSO"), QStringLiteral("03")},
                                                 {QStringLiteral("PRODUTO ACABADO"), QStringLiteral("04")},
                                                 {QStringLiteral("MATERIAL PARA USO E CONSUMO"), QStringLiteral("07")},
                                                 {QStringLiteral("ATIVO IMOBILIZADO"), QStringLiteral("08")},
                                                 {QStringLiteral("OUTRAS"), QStringLiteral("99")}};
    return types.value(kind, QStringLiteral("00"));
}

// Dots, slashes and hyphens are removed only for the check; a valid code is returned as stored,
// apart from outer blanks. An invalid one gives an empty field.
QString ItemBarCode(const QString& code)
{
    QString c = code.trimmed();
    c.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return !c.isEmpty() && rvd::IsValidGTIN(c) ? code.trimmed() : QString();
}

// Null and zero both become 1, so a missing factor means one unit for one: 12 prints as
// "12,000000", null as "1,000000".
QString ConversionFactor(double factor, bool isNull)
{
    return Masked(QStringLiteral("########0.000000"), isNull || factor == 0 ? 1.0 : factor);
}

// The 0200 fields of a product. The unit goes in as its position in units, so this must be the
// same list, in the same order, that wrote the 0190 lines.
QStringList ItemFields(const TItemRow& r, const QStringList& units, bool withCest)
{
    const QString ncm = r.Ncm;
    // The genre is the first two digits of the NCM, "27" for 27101259. The filler NCM 99999999 is
    // written as eight zeros, and its genre as "00" to match.
    const QString gen = ncm.left(2) == QStringLiteral("99") ? QStringLiteral("00") : ncm.left(2);
    QStringList f{r.Code,
                  r.Name.trimmed(),
                  ItemBarCode(r.BarCode),
                  QString(),
                  QString::number(LocalizaArray(units, r.Unit)),
                  ItemType(r.ItemKind),
                  ncm == QStringLiteral("99999999") ? QStringLiteral("00000000") : ncm,
                  r.ExTipi,
                  gen,
                  QString(),
                  r.HasAliq ? rtl::FloatToStr(r.AliqDentro) : QString()};
    // Later layouts have one more field at the end. It is left empty, but it must be there for the
    // field count to be right.
    if (withCest) f << QString();
    return f;
}

// A nozzle goes in as an item of its own: nozzle 3 has the code "B3", whose letter sets it apart
// from a numeric product code. It uses the first unit of the list and kind "08", fixed asset, so
// the list must not be empty.
QStringList NozzleFields(const QString& nozzle, bool withCest)
{
    QStringList f{QStringLiteral("B") + nozzle,
                  QStringLiteral("BICO NUMERO ") + nozzle,
                  QString(),
                  QString(),
                  QStringLiteral("1"),
                  QStringLiteral("08"),
                  QStringLiteral("00000000"),
                  QString(),
                  QStringLiteral("00"),
                  QString(),
                  QString()};
    if (withCest) f << QString();
    return f;
}

namespace {

// Without a CSOSN the code is the origin digit and the CST, "0" and "60" giving "060"; with one,
// the CSOSN stands alone.
QString CompanySituation(const TDocRow& r)
{
    if (r.Csosn.trimmed().isEmpty()) return r.Origem.trimmed().left(1) + r.IcmsCst.trimmed().left(3);
    return r.Csosn.left(3).trimmed();
}

QString EnteredSituation(const TDocRow& r) { return r.Cst.isEmpty() ? QStringLiteral("000") : r.Cst; }

bool IsEntry(const TDocRow& r) { return r.EntradaSaida == QStringLiteral("ENTRADA"); }
bool IsExit(const TDocRow& r) { return r.EntradaSaida == QString::fromUtf8("SAÍDA"); }

// A document of the company has its key in CHAVE. An entry has it in NOTA_CHAVE_NFE, with CHAVE as
// the second choice. The result may be empty, so callers must allow for that.
QString KeyDigits(const TDocRow& r)
{
    if (r.NfEmissor > 0) return FuncoesU::OnlyDigits(r.Chave);
    const QString k = FuncoesU::OnlyDigits(r.ChaveNfe);
    return k.isEmpty() ? FuncoesU::OnlyDigits(r.Chave) : k;
}

// For an entry with a key the model is digits 21 and 22 of that key, otherwise the one typed in.
// The company's own documents are 01 or 55 by MODELO.
QString ModelCode(const TDocRow& r)
{
    if (r.NfEmissor > 0) return r.Modelo == 1 ? QStringLiteral("01") : QStringLiteral("55");
    const QString k = FuncoesU::OnlyDigits(r.ChaveNfe);
    return k.isEmpty() ? r.NotaModelo.left(2) : k.mid(20, 2);
}

QString Cfop4(const QString& cfop) { return FuncoesU::OnlyDigits(cfop).left(4); }

// The two tax rows of one item agree in both numbers; a difference in either means that the item
// has ended.
bool SameItem(const TDocRow& a, const TDocRow& b)
{
    return a.NotaFiscal == b.NotaFiscal && a.CodVendaItem == b.CodVendaItem;
}

const QString kZero = QStringLiteral("0");
// Must be exactly what Money gives for zero, since StagedC100Fields compares with it.
const QString kZeroMoney = QStringLiteral("0,00");

} // namespace

// The two differ for an entry that the company issued itself: by direction it has the situation
// typed in, by issuer the one from the company's tax table. C170 lines use the first, C190 groups
// the second.
QString SituationByDirection(const TDocRow& r) { return IsExit(r) ? CompanySituation(r) : EnteredSituation(r); }
QString SituationByIssuer(const TDocRow& r) { return r.NfEmissor > 0 ? CompanySituation(r) : EnteredSituation(r); }

TDocumentPass::TDocumentPass(TSpedFrame& frame, const QStringList& units, QString companyCnpj, bool itensSaida)
    : frame_(frame), units_(units), cnpj_(std::move(companyCnpj)), itensSaida_(itensSaida)
{
}

// Clears the item's taxes, so that an item with no PIS or COFINS row does not take over those of
// the item before. The document totals stay, because they run on to DocumentEnd.
void TDocumentPass::StartItem(const TDocRow&)
{
    vlBcPis_ = vlPis_ = vlBcCofins_ = vlCofins_ = vlBcIpi_ = aliqIpi_ = 0;
    aliqPis_ = aliqCofins_ = 0;
    cstPis_.clear();
    cstCofins_.clear();
}

// A control break over sorted rows: each row is compared with prev_, and whatever ended is closed
// before the new row is taken in. Returns false when the pass must stop, with the reason in
// Stopped.
bool TDocumentPass::Feed(const TDocRow& row)
{
    // Energy and communication bills are reported from the bills' own table.
    if (row.CodCfop == QStringLiteral("1.253") || row.CodCfop == QStringLiteral("1.303")) return true;
    if (hasPrev_) {
        const bool itemEnds = !SameItem(prev_, row);
        const bool documentEnds = prev_.NotaFiscal != row.NotaFiscal;
        // The order is item, group, document: ItemEnd feeds the group's sums, GroupEnd stores the
        // C190 line, and DocumentEnd writes both out. All three read prev_, so they must run
        // before it is replaced below.
        if (itemEnds) ItemEnd();
        // A group holds neighbouring items with the same situation and CFOP, and for exits also
        // the same CSOSN. It can close only between items, so that the two tax rows of one item
        // never split it.
        if (itemEnds && groupOpen_ &&
            (documentEnds || SituationByIssuer(row) != groupCode_ || Cfop4(row.CodCfop) != groupCfop_ ||
             (IsExit(row) && row.Csosn != groupCsosn_)))
            GroupEnd();
        if (documentEnds) DocumentEnd();
    }
    // An empty CFOP means the document has no item. The documents before it have just been closed
    // and stay in the frame. Clearing hasPrev_ makes a later Finish do nothing.
    if (row.CodCfop.isEmpty()) {
        Stopped = QStringLiteral("NF DE ENTRADA ") + row.NF + QString::fromUtf8(" ESTÁ LANÇADA SEM PRODUTOS!");
        hasPrev_ = false;
        return false;
    }
    // The second tax row of the same item must not clear what the first one stored.
    if (!hasPrev_ || !SameItem(prev_, row)) StartItem(row);
    if (!groupOpen_) {
        groupOpen_ = true;
        groupCode_ = SituationByIssuer(row);
        groupCfop_ = Cfop4(row.CodCfop);
        groupCsosn_ = row.Csosn;
        vlOpr_ = vlBcIcmsSt_ = vlIcmsSt_ = vlIpiGroup_ = 0;
    }
    // Each row carries one of the two taxes. On a value of 200 with a rate of 1.65 the tax is
    // 3.30; it is rounded per item before it joins the document's total. A rate of zero leaves the
    // amounts at zero but still keeps the situation code.
    if (row.BoImposto == QStringLiteral("PIS")) {
        if (row.Incidencia > 0) {
            vlBcPis_ = row.VlVendido;
            aliqPis_ = row.Incidencia;
            vlPis_ = rtl::RoundCents(rtl::Currency(row.VlVendido.ToDouble() * row.Incidencia / 100));
            totalPis_ += vlPis_;
        }
        cstPis_ = row.CstPisCofins.left(2);
    } else if (row.BoImposto == QStringLiteral("COFINS")) {
        if (row.Incidencia > 0) {
            vlBcCofins_ = row.VlVendido;
            aliqCofins_ = row.Incidencia;
            vlCofins_ = rtl::RoundCents(rtl::Currency(row.VlVendido.ToDouble() * row.Incidencia / 100));
            totalCofins_ += vlCofins_;
        }
        cstCofins_ = row.CstPisCofins.left(2);
    }
    // The row is copied, because the item is written only once the next row, or Finish, shows that
    // it is complete.
    prev_ = row;
    hasPrev_ = true;
    return true;
}

// The last document has no following row to close it, so the caller must end the pass with this.
// Without rows, or when called again, it does nothing.
void TDocumentPass::Finish()
{
    if (!hasPrev_) return;
    ItemEnd();
    if (groupOpen_) GroupEnd();
    DocumentEnd();
    hasPrev_ = false;
}

// Adds the finished item to its group, refreshes the document's head values and, where items are
// reported, stores its C170 line. The head values are set anew by each item, so those of the last
// one reach the C100.
void TDocumentPass::ItemEnd()
{
    using rtl::RoundCents;
    const TDocRow& r = prev_;
    // Each part is rounded to cents before it is added, so the C190 total is a sum of the amounts
    // as printed.
    vlOpr_ += RoundCents(r.VlVendido) + RoundCents(r.VlIpi) + RoundCents(r.VlIcmsSubst) + RoundCents(r.VlFrete) +
              RoundCents(r.VlSeguro) + RoundCents(r.VlOutras);
    vlBcIcmsSt_ = RoundCents(vlBcIcmsSt_ + r.BcIcmsSt);
    vlIcmsSt_ = RoundCents(vlIcmsSt_ + r.VlIcmsSubst);
    vlIpiGroup_ += RoundCents(r.VlIpi);
    if (r.VlIpi > 0) {
        vlBcIpi_ = RoundCents(r.VlVendido);
        // The rate is worked back from the amounts: IPI 5 on 100 gives 5.00. Without a positive
        // value there is nothing to divide by, and the rate is 0.
        aliqIpi_ = r.VlVendido > 0 ? RoundCents(rtl::Currency(r.VlIpi.ToDouble() / r.VlVendido.ToDouble() * 100))
                                   : rtl::Currency(0);
    }
    codMod_ = ModelCode(r);
    const QString key = KeyDigits(r);
    if (r.NfEmissor <= 0) {
        // The situation was typed in with the entry; one that does not have two characters counts
        // as regular, "00".
        codSit_ = r.NotaSit.trimmed().left(2);
        if (codSit_ == QStringLiteral("0") || codSit_ == QStringLiteral("1") || codSit_.size() != 2)
            codSit_ = QStringLiteral("00");
        // Digits 23 to 25 of the key are the series; the typed one is used only without a key.
        ser_ = key.isEmpty() ? r.NotaSerie : key.mid(22, 3);
        indOper_ = QStringLiteral("0");
        // The numbers are compared as stored, punctuation included. An entry whose supplier is the
        // company itself counts as its own issue, and its items are then left out unless
        // itensSaida_ is set.
        indEmit_ = r.CpfCnpj == cnpj_ ? QStringLiteral("0") : QStringLiteral("1");
        vlDesc_ = r.TotalDesconto;
        vlMerc_ = r.TotalBruto;
        vlDoc_ = RoundCents(r.TotalLiquido);
    } else {
        codSit_ = QStringLiteral("00");
        ser_ = QStringLiteral("1");
        indOper_ = IsEntry(r) ? QStringLiteral("0") : QStringLiteral("1");
        indEmit_ = QStringLiteral("0");
        vlDesc_ = r.DescontoTransmitido > 0 ? r.DescontoTransmitido : r.TotalDesconto;
        // Transmitted totals take precedence when there are any. Otherwise goods are net plus
        // discount: net 90, discount 10 and freight 5 give goods of 100 and a document of 95.
        if (r.LiquidoTransmitido > 0) {
            vlMerc_ = r.BrutoTransmitido;
            vlDoc_ = RoundCents(r.LiquidoTransmitido + r.NotaVlFrete);
        } else {
            vlMerc_ = r.TotalLiquido + r.TotalDesconto;
            vlDoc_ = RoundCents(r.TotalLiquido + r.NotaVlFrete);
        }
    }
    indPgto_ = r.FormaPagamento == QString::fromUtf8("À VISTA") ? QStringLiteral("0") : QStringLiteral("1");
    // Comes after the line above on purpose: a CFOP without financial effect overrides the form of
    // payment.
    if (r.CfopFinanceiro == QStringLiteral("N")) indPgto_ = QStringLiteral("2");

    static const QStringList itemModels{QStringLiteral("01"), QStringLiteral("1B"), QStringLiteral("04"),
                                        QStringLiteral("55")};
    // Items are listed for entries issued by others, or for all documents with itensSaida_, and
    // only for the models in the list. The head values above are needed in either case.
    if (((IsEntry(r) && indEmit_ == QStringLiteral("1")) || itensSaida_) && itemModels.contains(codMod_)) {
        QString qtd = Masked(QStringLiteral("###########0.00000"), r.QtdeCompra);
        // The test is on the printed text, so a quantity that would show as zero also gives way to
        // the stock quantity.
        if (qtd == QStringLiteral("0,00000")) qtd = Masked(QStringLiteral("###########0.00000"), r.Qtde);
        const QString cfop = Cfop4(r.CodCfop);
        // The line waits in memo1_, because its C100 must stand first and is not complete until
        // the last item. DocumentEnd empties the list, so the item number starts again at 1 for
        // each document.
        memo1_ << Line(QStringLiteral("C170"),
                       {QString::number(memo1_.size() + 1),
                        r.CodProduto,
                        QString(),
                        qtd,
                        QString::number(LocalizaArray(units_, r.Modelo == 1 ? r.Unidade : r.UnidadeCompra)),
                        Money(r.VlVendido + r.Desconto),
                        IsEntry(r) ? Money(r.Desconto) : kZero,
                        r.CfopEstoque == QStringLiteral("S") ? QStringLiteral("0") : QStringLiteral("1"),
                        SituationByDirection(r),
                        cfop,
                        cfop,
                        kZero,
                        kZero,
                        kZero,
                        Number(r.BcIcmsSt.ToDouble()),
                        kZero,
                        Number(r.VlIcmsSubst.ToDouble()),
                        kZero,
                        QStringLiteral("49"),
                        QString(),
                        Number(vlBcIpi_.ToDouble()),
                        Number(aliqIpi_.ToDouble()),
                        r.HasVlIpi ? Number(r.VlIpi.ToDouble()) : QString(),
                        cstPis_,
                        Number(vlBcPis_.ToDouble()),
                        Number(aliqPis_),
                        kZero,
                        kZero,
                        Number(vlPis_.ToDouble()),
                        cstCofins_,
                        Number(vlBcCofins_.ToDouble()),
                        Number(aliqCofins_),
                        kZero,
                        kZero,
                        Number(vlCofins_.ToDouble()),
                        QString(),
                        QString()});
    }
}

// Stores the C190 line of the items gathered since the group opened. Like the C170 lines, it waits
// for DocumentEnd.
void TDocumentPass::GroupEnd()
{
    const TDocRow& r = prev_;
    const bool cancelled = r.Status == QStringLiteral("CANCELADO");
    // Cancelled documents and exits other than MODELO 1 give no line.
    if (!cancelled && (IsEntry(r) || r.Modelo == 1) && codMod_ != QStringLiteral("45")) {
        const bool reduced = groupCode_ == QStringLiteral("020") || groupCode_ == QStringLiteral("070");
        memo2_ << Line(QStringLiteral("C190"),
                       {groupCode_, groupCfop_, kZero, Money(vlOpr_), kZeroMoney, kZeroMoney, Money(vlBcIcmsSt_),
                        Money(vlIcmsSt_), reduced ? Money(vlOpr_) : kZero, Money(vlIpiGroup_), QString()});
    }
    // Reset even when no line was stored, so the skipped amounts cannot enter the next group.
    vlOpr_ = vlBcIcmsSt_ = vlIcmsSt_ = vlIpiGroup_ = 0;
    groupOpen_ = false;
}

// Writes the document as C100, then its C170 and C190 lines, and adds them to the counts. It must
// run after the last GroupEnd, or that group's line would be missing.
void TDocumentPass::DocumentEnd()
{
    const TDocRow& r = prev_;
    const bool company = r.NfEmissor > 0;
    // For an entry the document date is the earlier of the two days, so it is not later than the
    // entry date: entered on 10/03 with a sale date of 12/03, it is 10/03.
    const TDateTime dtDoc = company ? r.DtVenda : std::min(rtl::DateOf(r.NotaDtEntrada), rtl::DateOf(r.DtVenda));
    const TDateTime dtEs = company ? r.DtVenda : r.NotaDtEntrada;
    const QString key = KeyDigits(r);
    QString number;
    // MODELO 1 has its own number, and an entry without a key keeps the typed one. Otherwise the
    // number is digits 26 to 34 of the key without leading zeros: "000001234" gives "1234".
    if (r.Modelo == 1) number = QString::number(r.NfEmissor);
    else if (!company && key.isEmpty()) number = r.NF;
    else number = FuncoesU::StripLeadingZeros(key.mid(25, 9));
    QString model = codMod_;
    // The key decides over the model found so far. This matters for an entry whose key is in CHAVE
    // only, since ModelCode does not look there.
    if (key.size() >= 22) model = key.mid(20, 2);
    static const QStringList docModels{QStringLiteral("01"), QStringLiteral("1B"), QStringLiteral("04"),
                                       QStringLiteral("45"), QStringLiteral("55")};
    const bool cancelled = r.Status == QStringLiteral("CANCELADO");
    // A document that fails this test leaves no trace: no lines, no counts and nothing in
    // TotalEntradas. The model here comes from the key, so it can differ from the codMod_ tested
    // in ItemEnd.
    if (docModels.contains(model) && !cancelled && (IsEntry(r) || r.Modelo == 1)) {
        frame_.Lines << Line(QStringLiteral("C100"), {indOper_,
                                                      indEmit_,
                                                      r.CodCliente,
                                                      model,
                                                      codSit_,
                                                      ser_,
                                                      number,
                                                      key,
                                                      Date(dtDoc),
                                                      Date(dtEs),
                                                      Money(vlDoc_),
                                                      indPgto_,
                                                      Money(vlDesc_),
                                                      kZero,
                                                      Money(vlMerc_),
                                                      r.Frete.left(1),
                                                      Money(r.NotaVlFrete),
                                                      Money(r.NotaVlSeguro),
                                                      Money(r.NotaVlOutras),
                                                      kZeroMoney,
                                                      kZeroMoney,
                                                      Money(r.NotaBcIcmsSubst),
                                                      Money(r.NotaVlIcmsSubst),
                                                      Money(r.NotaVlIpi),
                                                      Number(totalPis_.ToDouble()),
                                                      Number(totalCofins_.ToDouble()),
                                                      kZero,
                                                      kZero});
        TotalEntradas += vlDoc_;
        ++C100;
        frame_.Lines << memo1_ << memo2_;
        C170 += int(memo1_.size());
        C190 += int(memo2_.size());
        Lines += 1 + int(memo1_.size() + memo2_.size());
    }
    // Cleared for skipped documents as well, otherwise their lines and tax totals would appear
    // under the next document.
    memo1_.clear();
    memo2_.clear();
    totalPis_ = totalCofins_ = 0;
    vlDoc_ = vlDesc_ = vlMerc_ = 0;
}

} // namespace cadSpedRules

namespace cadSpedRules {

// The inner joins leave out a document whose customer or state is missing. PDATA2 is exclusive.
QString SubstitutionStatement()
{
    // A document counts unless it is marked excluded ('N' is not excluded). A state is listed when
    // one of its documents carries substitution ICMS; its sum takes all of them.
    return QStringLiteral(
        "SELECT E.UF, SUM(V.NOTA_VL_ICMS_SUBST) AS ST FROM VENDA V JOIN CLIENTES K ON K.COD_CLIENTE = "
        "V.COD_CLIENTE JOIN ESTADOS E ON E.COD_ESTADO = K.COD_ESTADO WHERE V.NOTA_DT_ENTRADA >= "
        ":PDATA1 AND V.NOTA_DT_ENTRADA < :PDATA2 AND COALESCE(V.EXCLUIDO, 'N') = 'N' GROUP BY E.UF "
        "HAVING MAX(V.NOTA_VL_ICMS_SUBST) > 0 ORDER BY E.UF");
}

QStringList E110Fields(Currency credits)
{
    QStringList f(14, QStringLiteral("0,00"));
    // The credits are the only movement reported: they stand as the total credits and again as the
    // balance carried forward. With 150 both fields read "150,00" and the rest "0,00".
    f[4] = f[12] = Money(credits);
    return f;
}

QStringList E210Fields(Currency st)
{
    QStringList f(14, QStringLiteral("0,00"));
    // The first field is an indicator, not an amount; "1" says that the state has substitution
    // movement. The amount goes in twice, in the same places as in E110.
    f[0] = QStringLiteral("1");
    f[4] = f[12] = Money(st);
    return f;
}

} // namespace cadSpedRules

namespace cadSpedRules {

// Runs through all the rows and keeps the last one already in force, so the table must stay in
// ascending date order. A period starting on 15/03/2016 gets "010"; one before 01/07/2012 gets
// "005".
QString LayoutVersion(TDateTime start)
{
    // The published table of versions; a newer row is added here.
    static const struct {
        int y, m, d;
        const char* version;
    } rows[] = {{2012, 7, 1, "006"}, {2013, 1, 1, "008"}, {2015, 1, 1, "009"}, {2015, 12, 31, "010"},
                {2017, 1, 1, "011"}, {2018, 1, 1, "012"}, {2019, 1, 1, "013"}, {2020, 1, 1, "014"},
                {2021, 1, 1, "015"}, {2022, 1, 1, "016"}, {2023, 1, 1, "017"}, {2024, 1, 1, "018"},
                {2025, 1, 1, "019"}, {2026, 1, 1, "020"}};
    QString version = QStringLiteral("005");
    for (const auto& r : rows)
        if (rtl::DateOf(start) >= rtl::EncodeDate(r.y, r.m, r.d)) version = QString::fromLatin1(r.version);
    return version;
}

// The fields of register 0000. limit is the day after the period, so the last day printed is limit
// - 1.
QStringList OpeningFields(const TCompanyRow& c, TDateTime first, TDateTime limit, bool substitute, const QString& uf)
{
    const QString digits = FuncoesU::OnlyDigits(c.Cnpj);
    // The same column of the company row can hold either kind of number. A valid CPF goes in the
    // CPF field and anything else in the CNPJ field, so one of the two is left empty.
    const bool cpf = rvd::IsValidCPF(digits);
    return {LayoutVersion(first),
            substitute ? QStringLiteral("1") : QStringLiteral("0"),
            Date(first),
            Date(limit - 1),
            c.RazaoSocial.trimmed(),
            cpf ? QString() : digits,
            cpf ? digits : QString(),
            uf,
            FuncoesU::OnlyDigits(c.Ie),
            c.ContCodIbge,
            c.Im,
            QString(),
            QStringLiteral("A"),
            QStringLiteral("1")};
}

QStringList CompanyFields(const TCompanyRow& c)
{
    // There is no separate fax number: with the fax flag at "S" the telephone is written a second
    // time. AccountantFields does the same.
    const QString phone = FuncoesU::OnlyDigits(c.Telefone);
    return {c.Fantasia.trimmed(),
            FuncoesU::OnlyDigits(c.Cep),
            c.Endereco.trimmed(),
            c.Nr,
            c.Complemento,
            c.Bairro.trimmed(),
            phone,
            c.FaxSn == QStringLiteral("S") ? phone : QString(),
            c.Email};
}

QStringList AccountantFields(const TCompanyRow& c)
{
    const QString phone = FuncoesU::OnlyDigits(c.ContTelefone);
    return {c.ContNome.trimmed(),
            FuncoesU::OnlyDigits(c.ContCpf),
            c.ContCrc,
            FuncoesU::OnlyDigits(c.ContCnpjEscr),
            FuncoesU::OnlyDigits(c.ContCep),
            c.ContEndereco.trimmed(),
            c.ContNumero,
            c.ContComplemento,
            c.ContBairro.trimmed(),
            phone,
            c.ContFaxSn == QStringLiteral("S") ? phone : QString(),
            c.ContEmail,
            c.ContCodIbge.left(7)};
}

} // namespace cadSpedRules

namespace cadSpedRules {

// The position in this list is the bill type. BillCfop and BillModel index their tables with it,
// so the three must keep the same order and length.
const QStringList kBillTypes = {QStringLiteral("Energia"), QStringLiteral("Água"), QStringLiteral("Gás"),
                                QStringLiteral("Telefone"), QStringLiteral("Comunicação")};

// A type outside 0 to 4 gives an empty text. Telephone and communication share a CFOP; their
// models differ.
QString BillCfop(int type)
{
    static const char* const cfops[] = {"1.253", "1.949", "1.556", "1.303", "1.303"};
    return type >= 0 && type < 5 ? QString::fromLatin1(cfops[type]) : QString();
}

QString BillModel(int type)
{
    static const char* const models[] = {"06", "29", "28", "22", "21"};
    return type >= 0 && type < 5 ? QString::fromLatin1(models[type]) : QString();
}

// The rate in whole per cent, worked back from the amounts: 25.00 on 100.00 gives 25. A zero base
// gives 0 in place of a division by zero.
int BillRate(Currency value, Currency base)
{
    if (base == Currency(0)) return 0;
    return int(rtl::Round(value.ToDouble() * 100 / base.ToDouble()));
}

namespace {

QString Whole(double v) { return Masked(QStringLiteral("0"), v); }

} // namespace

// The fields of a bill of energy, water or gas. The table has one date and one value, so the date
// serves as both issue and entry, and the value as both the document's and the supplied amount.
QStringList C500Fields(const TBill& b)
{
    // Connection and voltage group exist only for energy; water and gas leave both fields empty.
    const bool energy = b.Tipo == kBillEnergy;
    return {QStringLiteral("0"),
            b.Emitente,
            b.CodCliente ? QString::number(b.CodCliente) : QString(),
            BillModel(b.Tipo),
            b.Situacao,
            b.Serie,
            b.SubSerie,
            b.Classe,
            b.Documento,
            Date(b.Data),
            Date(b.Data),
            Money(b.VlDocumento),
            Money(b.VlDesconto),
            Money(b.VlDocumento),
            kZeroMoney,
            kZeroMoney,
            kZeroMoney,
            Money(b.BcIcms),
            Money(b.VlIcms),
            Money(b.BcIcmsSt),
            Money(b.VlIcmsSt),
            QString(),
            Money(b.VlPis),
            Money(b.VlCofins),
            energy ? b.TpLigacao : QString(),
            energy ? b.GrupoTensao : QString()};
}

// One line covers the whole bill, so its operation value is the document's value. D590Fields
// returns this list too, and a change here also changes the telephone bills.
QStringList C590Fields(const TBill& b)
{
    return {b.Cst,
            FuncoesU::OnlyDigits(b.CodCfop),
            Whole(b.PcIcms),
            Money(b.VlDocumento),
            Money(b.BcIcms),
            Money(b.VlIcms),
            Money(b.BcIcmsSt),
            Money(b.VlIcmsSt),
            kZeroMoney,
            QString()};
}

// Close to C500Fields, but without the consumption class, so every field after the subseries
// stands one place earlier. The two lists cannot be swapped.
QStringList D500Fields(const TBill& b)
{
    return {QStringLiteral("0"),
            b.Emitente,
            b.CodCliente ? QString::number(b.CodCliente) : QString(),
            BillModel(b.Tipo),
            b.Situacao,
            b.Serie,
            b.SubSerie,
            b.Documento,
            Date(b.Data),
            Date(b.Data),
            Money(b.VlDocumento),
            Money(b.VlDesconto),
            Money(b.VlDocumento),
            kZeroMoney,
            kZeroMoney,
            kZeroMoney,
            Money(b.BcIcms),
            Money(b.VlIcms),
            QString(),
            Money(b.VlPis),
            Money(b.VlCofins),
            QString(),
            QStringLiteral("1")};
}

QStringList D590Fields(const TBill& b) { return C590Fields(b); }

// Three characters are taken as complete. A shorter code gets the origin digit in front, 0 for
// "BRASIL" and 1 for any other text: "00" from "BRASIL" gives "000".
QString FreightCst(const QString& cst, const QString& origin)
{
    const QString t = cst.trimmed();
    if (t.size() == 3) return t;
    return (origin == QStringLiteral("BRASIL") ? QStringLiteral("0") : QStringLiteral("1")) + cst;
}

// Turns the carrier's exit code into the buyer's entry code by changing its first digit: 5353
// becomes 1353 and 6353 becomes 2353. Codes beginning with 1 stay in the 1 group.
QString FreightCfop(const QString& cfop)
{
    const bool inState = cfop.startsWith(QLatin1Char('5')) || cfop.startsWith(QLatin1Char('1'));
    return (inState ? QStringLiteral("1") : QStringLiteral("2")) + cfop.mid(1);
}

// A freight document has one date and one value as well; each fills two fields.
QStringList D100Fields(const TFreight& f)
{
    return {f.Operacao,      f.TipoEmi,      f.CodCliente, f.Modelo,     f.Situacao,     f.Serie,
            QString(),       f.Documento,    f.Chave,      Date(f.Data), Date(f.Data),   QStringLiteral("0"),
            QString(),       Money(f.Valor), kZeroMoney,   f.TipoFrete,  Money(f.Valor), Money(f.BcIcms),
            Money(f.VlIcms), QString(),      QString(),    QString()};
}

QStringList D190Fields(const TFreight& f)
{
    return {FreightCst(f.Cst, f.Origem),
            FreightCfop(f.Cfop),
            QString(),
            Money(f.Valor),
            Money(f.BcIcms),
            Money(f.VlIcms),
            kZero,
            QString()};
}

// In these lists the codes and the descriptions are paired by position, so an entry must be added
// to both at the same place. The list is built at the first call, and the reference stays valid
// until the program ends.
const TCodeList& BillSituations()
{
    static const TCodeList l{
        {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06"),
         QStringLiteral("07"), QStringLiteral("08")},
        {QStringLiteral("DOCUMENTO REGULAR"), QStringLiteral("DOCUMENTO REGULAR EXTEMPORÂNEO"),
         QStringLiteral("DOCUMENTO CANCELADO"), QStringLiteral("DOCUMENTO CANCELADO EXTEMPORÂNEO"),
         QStringLiteral("DOCUMENTO FISCAL COMPLEMENTAR"), QStringLiteral("DOCUMENTO FISCAL COMPLEMENTAR EXTEMPORÂNEO"),
         QStringLiteral("DOCUMENTO FISCAL EMITIDO COM BASE EM REGIME ESPECIAL OU NORMA ESPECÍFICA")}};
    return l;
}

const TCodeList& BillIssuers()
{
    static const TCodeList l{{QStringLiteral("0"), QStringLiteral("1")},
                             {QStringLiteral("EMISSSÃO PRÓPRIA"), QStringLiteral("TERCEIROS")}};
    return l;
}

const TCodeList& BillClasses()
{
    static const TCodeList l{{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                              QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")},
                             {QStringLiteral("COMERCIAL"), QStringLiteral("CONSUMO PRÓPRIO"),
                              QStringLiteral("ILUMINAÇÃO PÚBLICA"), QStringLiteral("INDUSTRIAL"),
                              QStringLiteral("PODER ÚBLICO"), QStringLiteral("RESIDENCIAL"), QStringLiteral("RURAL"),
                              QStringLiteral("SERVIÇO PÚBLICO")}};
    return l;
}

const TCodeList& BillConnections()
{
    static const TCodeList l{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                             {QStringLiteral("MONOFÁSICO"), QStringLiteral("BIFÁSICO"), QStringLiteral("TRIFÁSICO")}};
    return l;
}

// Here the code is the first two characters of the text itself and the second list stays empty.
// TypedCode relies on those two characters.
const TCodeList& VoltageGroups()
{
    static const TCodeList l{
        {QStringLiteral("01 - A1 - ALTA TENSÃO (230KV OU MAIS)"), QStringLiteral("02 - A2 - ALTA TENSÃO (88 A 138KV)"),
         QStringLiteral("03 - A3 - ALTA TENSÃO (69KV)"), QStringLiteral("04 - A3A - ALTA TENSÃO (30KV A 44KV)"),
         QStringLiteral("05 - A4 - ALTA TENSÃO (2,3KV A 25KV)"), QStringLiteral("06 - AS - ALTA TENSÃO SUBTERRÂNEO 06"),
         QStringLiteral("07 - B1 - RESIDENCIAL 07"), QStringLiteral("08 - B1 - RESIDENCIAL BAIXA RENDA 08"),
         QStringLiteral("09 - B2 - RURAL 09"), QStringLiteral("10 - B2 - COOPERATIVA DE ELETRIFICAÇÃO RURAL"),
         QStringLiteral("11 - B2 - SERVIÇO PÚBLICO DE IRRIGAÇÃO"), QStringLiteral("12 - B3 - DEMAIS CLASSES"),
         QStringLiteral("13 - B4A - ILUMINAÇÃO PÚBLICA - REDE DE DISTRIBUIÇÃO"),
         QStringLiteral("14 - B4B - ILUMINAÇÃO PÚBLICA - BULBO DE LÂMPADA")},
        {}};
    return l;
}

// Finds the entry meant by what was typed, searching from the end; -1 when none fits, as for an
// empty text. Either the first two characters are the code, or the first one is the code's last
// digit: "5" finds "05".
int TypedCode(const QStringList& items, const QString& typed, bool twoDigitCodes)
{
    const QString head = typed.left(2), first = typed.left(1);
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const QString code = items[i].left(2);
        if (code == head) return i;
        // In a list that goes past 9, one digit must mean the single-digit code: "1" finds 01 and
        // not 11, while "12" still matches its code above.
        if (twoDigitCodes && code.toInt() >= 10) continue;
        if (!first.isEmpty() && code.right(1) == first) return i;
    }
    return -1;
}

} // namespace cadSpedRules

namespace cadSpedRules {

// A document issued before the period is reported as late, "01". Days are compared, so the hour on
// the first day makes no difference.
QString StagedSituation(TDateTime issued, TDateTime periodFirst)
{
    return rtl::DateOf(issued) < rtl::DateOf(periodFirst) ? QStringLiteral("01") : QStringLiteral("00");
}

QStringList CancelledC100Fields(const TStagedDocument& d)
{
    QStringList f = {QStringLiteral("1"),
                     QStringLiteral("0"),
                     QString(),
                     QString::number(d.Modelo),
                     QStringLiteral("02"),
                     d.Serie,
                     QString::number(d.NF),
                     d.Chave};
    while (f.size() < 28) f << QString();
    return f;
}

// The tax totals are summed from the document's own C190 groups, so the C100 agrees with the lines
// below it. The caller must pass all the groups of this document and no others.
QStringList StagedC100Fields(const TStagedDocument& d, const QString& participant, const QString& situation,
                             const std::vector<TStagedGroup>& groups)
{
    Currency bc, icms, bcSt, icmsSt;
    for (const TStagedGroup& g : groups) {
        bc += g.VlBcIcms;
        icms += g.VlIcms;
        bcSt += g.VlBcIcmsSt;
        icmsSt += g.VlIcmsSt;
    }
    // The printed text is compared, so an amount such as 0.004, which rounds to zero, is left
    // blank too.
    const auto unlessZero = [](Currency v) {
        const QString t = Money(v);
        return t == kZeroMoney ? QString() : t;
    };
    return {QStringLiteral("1"),
            QStringLiteral("0"),
            participant,
            QString::number(d.Modelo),
            situation,
            d.Serie,
            QString::number(d.NF),
            d.Chave,
            Date(d.Data),
            Date(d.Data),
            Money(d.TotalNF),
            QString::number(d.FormaPgto),
            Money(d.TotalDesc),
            kZero,
            Money(d.TotalProd),
            QStringLiteral("9"),
            Money(d.TotalFrete),
            Money(d.TotalSeg),
            Money(d.TotalOutro),
            Money(bc),
            Money(icms),
            unlessZero(bcSt),
            unlessZero(icmsSt),
            QString(),
            QString(),
            QString(),
            QString(),
            QString()};
}

// The item keeps its own number from the document. Amounts go through Money, while tax bases and
// rates go through Number, so a zero base reads "0" and not "0,00".
QStringList StagedC170Fields(const TStagedItem& i, const QString& indMov)
{
    // Padded to four digits; an item without a CFOP gives "0000".
    const QString cfop = Masked(QStringLiteral("0000"), FuncoesU::OnlyDigits(i.Cfop).toDouble());
    const auto n = [](Currency v) { return Number(v.ToDouble()); };
    return {QString::number(i.NumItem),
            i.CodItem,
            i.DescrCompl,
            Number(i.Qtd),
            i.Unid,
            Money(i.VlItem),
            Money(i.VlDesc),
            indMov,
            i.CstIcms,
            cfop,
            cfop,
            n(i.VlBcIcms),
            n(i.AliqIcms),
            n(i.VlIcms),
            n(i.VlBcIcmsSt),
            n(i.AliqSt),
            n(i.VlIcmsSt),
            kZero,
            i.CstIpi,
            QString(),
            n(i.VlBcIpi),
            n(i.AliqIpi),
            n(i.VlIpi),
            i.CstPis,
            n(i.VlBcPis),
            n(i.AliqPisPc),
            kZero,
            n(i.AliqPisVl),
            n(i.VlPis),
            i.CstCofins,
            n(i.VlBcCofins),
            n(i.AliqCofinsPc),
            kZero,
            n(i.AliqCofinsVl),
            n(i.VlCofins),
            QString(),
            QString()};
}

QStringList StagedC190Fields(const TStagedGroup& g)
{
    return {g.Cst,
            Masked(QStringLiteral("0000"), rtl::StrToInt(g.Cfop.trimmed())),
            Money(g.Aliq),
            Money(g.VlOpr),
            Money(g.VlBcIcms),
            Money(g.VlIcms),
            Money(g.VlBcIcmsSt),
            Money(g.VlIcmsSt),
            Money(g.VlRedBc),
            Money(g.VlIpi),
            QString()};
}

} // namespace cadSpedRules

namespace cadSpedRules {

// The same day on which LayoutVersion changes to "006"; the day itself counts.
bool HasFullBlock1(TDateTime periodStart) { return rtl::DateOf(periodStart) >= rtl::EncodeDate(2012, 7, 1); }

// Thirteen answers, "N" unless something is to be reported: the third is for fuel, the seventh for
// cards. The positions are fixed by the register.
QStringList Indicators1010(bool cards, bool fuel)
{
    QStringList f(13, QStringLiteral("N"));
    if (fuel) f[2] = QStringLiteral("S");
    if (cards) f[6] = QStringLiteral("S");
    return f;
}

namespace {

// Only the printed number stops at zero. The sums in the callers use the raw values, so a negative
// intermediate result is not carried on as 0.
QString Litres(int64_t v) { return QString::number(std::max<int64_t>(v, 0)); }

} // namespace

// Opening 10000, entries 5000, outputs 3000 and calibrations 20 give 15000 available, 12000 by the
// books and, as the last field, 11980.
QStringList FuelDayFields(const TFuelDay& d)
{
    return {Litres(d.Opening),
            Litres(d.Entries),
            Litres(d.Opening + d.Entries),
            Litres(d.Outputs),
            Litres(d.Opening + d.Entries - d.Outputs),
            Litres(d.Calibrations),
            kZero,
            Litres(d.Opening + d.Entries - d.Outputs - d.Calibrations)};
}

// The sale is the meter's advance less the calibrations: closing 5500, opening 5000 and
// calibrations 20 give 480. A meter that closes below its opening prints 0.
QStringList NozzleDayFields(const QString& nozzle, int64_t closing, int64_t opening, int64_t calibrations)
{
    return {nozzle,
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            Litres(closing),
            Litres(opening),
            Litres(calibrations),
            Litres(closing - opening - calibrations)};
}

// Any other text, or one without the accent, gives an empty field and not a default type.
QString MeterType(const QString& measurement)
{
    if (measurement == QStringLiteral("ANALÓGICO")) return QStringLiteral("0");
    if (measurement == QStringLiteral("DIGITAL")) return QStringLiteral("1");
    return QString();
}

} // namespace cadSpedRules

namespace cadSpedRules {

// Reads the two additions from the form. On failure it returns false and message says which field
// was wrong; the outputs must not be used then. On success message is left as it was.
bool InventoryAdditions(const QString& quantity, const QString& percent, int& addQuantity, double& addPercent,
                        QString& message)
{
    bool ok = false;
    // A whole number is required, with a sign allowed. An empty box is refused and does not count
    // as 0.
    addQuantity = quantity.trimmed().toInt(&ok);
    if (!ok) {
        message =
            QStringLiteral("\"Somar Qtde Estoque:\" deve ser um número inteiro (") + quantity + QStringLiteral(").");
        return false;
    }
    // Takes the decimal comma only: "2,5" and "-3" pass, "2.5" and "2," do not.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+(,\\d+)?$"));
    const QString p = percent.trimmed();
    if (!decimal.match(p).hasMatch()) {
        message = QStringLiteral("\"Somar % Custo:\" deve ser um número com vírgula decimal (") + percent +
                  QStringLiteral(").");
        return false;
    }
    addPercent = QString(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return true;
}

TDateTime StockDate(int year, int month) { return StockLimit(year, month) - 1; }

// The item value is passed in, not multiplied here, so the caller can add up the very amounts that
// are printed. Quantities have three decimals and unit values six.
QStringList InventoryFields(const QString& code, int unitPosition, double quantity, double unitValue,
                            Currency itemValue)
{
    return {code,
            QString::number(unitPosition),
            Masked(QStringLiteral("#########0.000"), quantity),
            Masked(QStringLiteral("############0.000000"), unitValue),
            Money(itemValue),
            kZero,
            QString(),
            QString(),
            kZero,
            QString()};
}

QStringList InventoryHeadFields(TDateTime stockDate, Currency total, TDateTime periodStart)
{
    QStringList f{Date(stockDate), Money(total)};
    // The reason for the inventory belongs to the layout from July 2012 on. The start of the
    // period decides, not the stock date.
    if (rtl::DateOf(periodStart) >= rtl::EncodeDate(2012, 7, 1)) f << QStringLiteral("01");
    return f;
}

// Leaves out the same two kinds as kUsedTypes does in SQL; a change to one belongs in the other.
// An empty kind is inventoried.
bool InventoriedKind(const QString& kind)
{
    return kind != QStringLiteral("MATERIAL PARA USO E CONSUMO") && kind != QStringLiteral("ATIVO IMOBILIZADO");
}

} // namespace cadSpedRules

namespace cadSpedRules {

namespace {

const QString kWithout = QStringLiteral("SEM SUBSTITUIÇÃO TRIBUTÁRIA");
const QString kWith = QStringLiteral("COM SUBSTITUIÇÃO TRIBUTÁRIA");
// Any flag that is not empty means with substitution; its value is not looked at.
QString GroupName(const QString& flag) { return flag.isEmpty() ? kWithout : kWith; }
QString F(int row) { return QStringLiteral("F") + QString::number(row); }
// The amounts are in column F: Sum(7, 10) gives "=SUM(F7:F10)".
QString Sum(int first, int last)
{
    return QStringLiteral("=SUM(") + F(first) + QLatin1Char(':') + F(last) + QLatin1Char(')');
}

} // namespace

const double TInventoryLayout::kWidths[6] = {7.57, 44.86, 5.29, 4.43, 12.29, 13.29};

// Puts the company's data at the top and the first column heading in row 6. The products follow
// through Product, and Finish adds the closing totals.
TInventoryLayout::TInventoryLayout(const QString& razaoSocial, const QString& fantasia, const QString& cnpj,
                                   const QString& livro, bool estimate)
    : estimate_(estimate)
{
    Put(1, 1, QStringLiteral("Razão Social:"));
    Put(1, 2, razaoSocial);
    Put(2, 1, QStringLiteral("Fantasia:"));
    Put(2, 2, fantasia);
    Put(3, 1, QStringLiteral("CNPJ:"));
    Put(3, 2, cnpj);
    Put(1, 5, QStringLiteral("Livro:")).Right = true;
    Put(1, 6, livro);
    Heading(6);
}

// The reference is for setting the style straight away. Adding another cell may move the stored
// ones, so a caller must be done with it before the next Put, PutNumber or PutFormula.
TSheetCell& TInventoryLayout::Put(int row, int column, const QString& text)
{
    TSheetCell c;
    c.Row = row;
    c.Column = column;
    c.Text = text;
    cells_.push_back(c);
    return cells_.back();
}

TSheetCell& TInventoryLayout::PutNumber(int row, int column, double value)
{
    TSheetCell& c = Put(row, column, QString());
    c.IsNumber = true;
    c.Number = value;
    return c;
}

TSheetCell& TInventoryLayout::PutFormula(int row, int column, const QString& formula)
{
    TSheetCell& c = Put(row, column, formula);
    c.Formula = true;
    return c;
}

// Searches the cells in the order they were added, so the first one put at a position is found.
// Null when there is none.
const TSheetCell* TInventoryLayout::At(int row, int column) const
{
    for (const TSheetCell& c : cells_)
        if (c.Row == row && c.Column == column) return &c;
    return nullptr;
}

void TInventoryLayout::Heading(int row)
{
    const char* const titles[] = {"CÓDIGO", "DESCRIÇÃO", "QTDE", "UND", "UNIT", "TOTAL"};
    for (int column = 1; column <= 6; ++column) {
        TSheetCell& c = Put(row, column, QString::fromUtf8(titles[column - 1]));
        c.Bold = c.Fill = true;
    }
}

// A page has 50 rows, the last of which is its total: on page 1 the listing ends at row 49, on
// page 2 at row 99.
bool TInventoryLayout::LastListingRow(int row) const { return row == 50 * page_ - 1; }

// Writes the running total on the page's 50th row, then the next page's heading and the total
// brought forward. From page 1 these are rows 50, 51 and 52, and the listing goes on at 53.
void TInventoryLayout::ClosePage()
{
    const int total = 50 * page_;
    TSheetCell& label = Put(total, 5, QStringLiteral("TOTAL ATÉ ESTA PÁGINA:"));
    label.Blue = label.Right = true;
    PutFormula(total, 6, Sum(pageAnchor_, total - 1)).Blue = true;
    pageTotalRow_ = total;
    ++page_;
    Heading(total + 1);
    TSheetCell& carried = Put(total + 2, 5, QStringLiteral("TOTAL ATÉ PÁGINA ANTERIOR:"));
    carried.Blue = carried.Right = true;
    PutFormula(total + 2, 6, QStringLiteral("=") + F(total)).Blue = true;
    row_ = total + 2;
    // Both sums now begin at the row brought forward, so the total of page 2 covers F52 to F99 and
    // includes page 1. This is how each total runs on from the one before.
    groupAnchor_ = pageAnchor_ = total + 2;
}

// The check is needed before the step, because a group total may have taken the last listing row
// without closing the page.
int TInventoryLayout::NextListingRow()
{
    if (LastListingRow(row_)) ClosePage();
    return ++row_;
}

// Lists one product and, when the flag changes, first closes the group before it. Products must
// come sorted by flag: the layout keeps one earlier group total and is made for two groups.
void TInventoryLayout::Product(const QString& code, const QString& name, double quantity, const QString& unit,
                               double unitValue, const QString& flag)
{
    if (!started_ || flag != flag_) {
        if (started_) {
            const int row = NextListingRow();
            TSheetCell& label = Put(row, 5, QStringLiteral("TOTAL PRODUTOS ") + GroupName(flag_));
            label.Bold = label.Right = true;
            PutFormula(row, 6, Sum(groupAnchor_, row - 1)).Bold = true;
            groupTotalRow_ = row;
            // The sums start again at this total row. It already holds everything above it, so
            // adding the earlier products again would count them twice.
            groupAnchor_ = pageAnchor_ = row;
            hadTwoGroups_ = true;
        }
        // A title on the page's last listing row would stand alone: it opens the next page.
        if (LastListingRow(row_ + 1)) {
            ++row_;
            ClosePage();
        }
        Put(NextListingRow(), 1, QStringLiteral("PRODUTOS ") + GroupName(flag)).Bold = true;
        started_ = true;
        flag_ = flag;
    }
    const int row = NextListingRow();
    // On the first page the sum begins at the first product; later pages have had their start set
    // by ClosePage.
    if (pageAnchor_ == 0) pageAnchor_ = row;
    Put(row, 1, code);
    Put(row, 2, name);
    TSheetCell& q = PutNumber(row, 3, rtl::RoundDecimals(quantity, 3));
    if (estimate_) q.NumberFormat = QStringLiteral("0");
    Put(row, 4, unit);
    PutNumber(row, 5, rtl::RoundDecimals(unitValue, 6));
    const QString r = QString::number(row);
    // The amount is a formula on the row's own unit value and quantity, so it follows when either
    // is edited in the sheet: "=ROUND(E12*C12,2)" in row 12.
    PutFormula(row, 6, QStringLiteral("=ROUND(E") + r + QStringLiteral("*C") + r + QStringLiteral(",2)"));
    // Closing at once gives a full page its total even when no further product comes.
    if (LastListingRow(row)) ClosePage();
}

// Adds the final balances below the last product: the current group, the other group if there was
// one, and the whole stock.
void TInventoryLayout::Finish()
{
    int row = row_ + 1;
    const auto blue = [this](int r, const QString& label, const QString& formula, bool right) {
        TSheetCell& l = Put(r, 5, label);
        l.Blue = true;
        l.Right = right;
        PutFormula(r, 6, formula).Blue = true;
    };
    const QString last = QStringLiteral("SALDO FINAL ESTOQUE ") + GroupName(flag_);
    const QString other = QStringLiteral("SALDO FINAL ESTOQUE ") + (flag_.isEmpty() ? kWith : kWithout);
    const QString sum = Sum(groupAnchor_, row - 1);
    // The sum starts at a row that already contains the first group, so that group is subtracted
    // again. With 300 in the first and 200 in the second, the sum is 500 and 500 - 300 leaves 200.
    blue(row, last, hadTwoGroups_ ? sum + QStringLiteral("-") + F(groupTotalRow_) : sum, true);
    if (hadTwoGroups_) {
        ++row;
        blue(row, other, QStringLiteral("=") + F(groupTotalRow_), true);
        ++row;
        // The two rows above hold the separate balances, 200 and 300 in the example, and add up to
        // 500.
        blue(row, QStringLiteral("SALDO FINAL ESTOQUE:"),
             QStringLiteral("=") + F(row - 1) + QStringLiteral("+") + F(row - 2), true);
    } else {
        ++row;
        blue(row, QStringLiteral("SALDO FINAL ESTOQUE:"), QStringLiteral("=") + F(row - 1), true);
    }
    row_ = row;
}

} // namespace cadSpedRules
