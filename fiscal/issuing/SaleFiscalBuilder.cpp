/*
 * Turns one stored sale into an NF-e or NFC-e document. BuildSaleFiscalDocument checks the
 * requested number, collects company, customer, carrier, lines and payments through the small
 * readers above it, and hands them to BuildDocument, which fills the document model and the TXT
 * lines. Both files are written first, then one transaction stores the registry row, the used
 * number and the sale's own fiscal columns. Expected refusals come back as an Outcome, while a
 * failed XML write or an unexpected database error is thrown. ProposedNumber only suggests a
 * number, which becomes taken when that transaction commits.
 */
#include "fiscal/issuing/SaleFiscalBuilder.h"

#include "core/DadosFiscal.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/issuing/NumberVoidingRules.h"
#include "fiscal/issuing/SaleDocumentBuild.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/win/Paths.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentFiscal.h"
#include "sales/SaleDocumentFiscalNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace issuing {

namespace {

using rtl::Currency;
namespace s = sale;

// Reads a row by column name; a column the installed schema lacks reads as empty.
class TRow {
public:
    // Opens the query at once, so the caller stands on the first row and has only to test Eof. The
    // values in params must come in the order of the markers and match them in count.
    TRow(TDatabase& db, const QString& sql, const QVariantList& params) : q_(&db)
    {
        // Positional markers become named parameters.
        QString text;
        // Markers are numbered from left to right: "A = ? AND B = ?" becomes "A = :P0 AND B =
        // :P1", and params[0] goes to P0. Each question mark counts, so the statement must not
        // hold one inside a quoted text.
        int n = 0;
        for (const QChar c : sql) text += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(c);
        q_.SQL.Add(text);
        for (int i = 0; i < params.size(); ++i) q_.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(params[i]);
        q_.Open();
    }
    // A table of the data module for one master value.
    TRow(TDatabase& db, const DadosFiscal::TDetailTable& t, const QString& key, const QVariant& value) : q_(&db)
    {
        // DetailSql is expected to name its parameter after the key column, because the value is
        // bound under that same name on the next line.
        q_.SQL.Add(DadosFiscal::DetailSql(t, key));
        q_.ParamByName(key).SetValue(value);
        q_.Open();
    }
    bool Eof() const { return q_.Eof(); }
    void Next() { q_.Next(); }
    QString Str(const char* name) const
    {
        // FindField gives a null pointer for an unknown column, so the pointer is tested before
        // the value. A missing column and a null value look the same to the caller; the numeric
        // readers below return 0 for both.
        const TField* f = q_.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString() : QString();
    }
    double Num(const char* name) const
    {
        const TField* f = q_.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    }
    Currency Cur(const char* name) const { return Currency(Num(name)); }
    int Int(const char* name) const
    {
        const TField* f = q_.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    }
    rtl::TDateTime Date(const char* name) const
    {
        // 0 stands for "no date" here, and callers test against it, as the end of validity of the
        // PIS/COFINS rows does.
        const TField* f = q_.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsDateTime() : 0;
    }

private:
    TQuery q_;
};

// Blanks and case are ignored, but only the single letter counts: " s " is yes, while "SIM" is no.
// Columns that hold "SIM", such as NFE_TRANSMITIDA, are therefore compared directly instead.
bool Yes(const QString& v) { return v.trimmed().toUpper() == QLatin1String("S"); }

// A stored moment as the engine's days; none is 0.
rtl::TDateTime Moment(const QDateTime& t) { return t.isValid() ? rtl::QDateTimeToDateTime(t) : 0; }

// A stored moment as a field shows it as text: the day alone at midnight, empty when none.
QString MomentText(const QDateTime& t)
{
    if (!t.isValid()) return QString();
    const double d = rtl::QDateTimeToDateTime(t);
    // The whole part of the number is the day and the fraction the time: 45000.0 shows only the
    // date, 45000.5 shows the date and noon.
    return d == std::floor(d) ? rtl::DateToStr(d) : rtl::DateTimeToStr(d);
}

// The time as part of a file name, with dashes because Windows allows no colon there: 9:05:07
// gives "09-05-07". The TXT and the XML of one build get the same tag, so the two can be matched.
QString TimeTag(rtl::TDateTime now)
{
    int h = 0, m = 0, sec = 0, ms = 0;
    rtl::DecodeTime(now, h, m, sec, ms);
    return QStringLiteral("%1-%2-%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(sec, 2, 10, QLatin1Char('0'));
}

// The local folder of a configured one: a Windows name goes through the data root's mapping, so
// the files land where the manager and the other stations look for them.
QString Folder(const QString& path)
{
    // The result ends with a slash on the local branch, since callers append the file name
    // directly. An empty path stays empty there, because adding a slash would turn it into the
    // root folder.
    if (win::IsWindowsPath(path.trimmed())) return win::MapFolder(path.trimmed());
    QString p = QDir::fromNativeSeparators(path);
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// What the registry keeps of a file written into a configured folder: the Windows name when the
// folder was given as one (every station maps it to its own data root), else the local name.
QString StoredName(const QString& folder, const QString& localPath)
{
    // With the folder "C:\NFE" and the local file "/data/NFE/NF-57_09-05-07.XML" the stored name
    // is "C:\NFE\NF-57_09-05-07.XML": only the file name is taken from the local path.
    QString f = folder.trimmed();
    if (!win::IsWindowsPath(f)) return QDir::toNativeSeparators(localPath);
    if (!f.endsWith(QLatin1Char('\\'))) f += QLatin1Char('\\');
    return f + QFileInfo(localPath).fileName();
}

// Settings that are not part of the company record for BuildDocument come back through the
// reference parameters. The caller needs them to choose the TXT folder and the value mode.
s::TBuildCompany ReadCompany(TDatabase& db, int code, QString& txtFolder, QString& obsProcon, bool& reducedText,
                             bool& modeKeys)
{
    TRow e(db, QStringLiteral("SELECT * FROM EMPRESA WHERE COD_EMPRESA = ?"), {code});
    s::TBuildCompany c;
    s::TIssuer& i = c.Issuer;
    i.RazaoSocial = e.Str("RAZAO_SOCIAL");
    i.Fantasia = e.Str("FANTASIA");
    i.IE = e.Str("IE");
    i.IM = e.Str("IM");
    i.Cnae = e.Str("CNAE_FISCAL_CODIGO");
    i.Crt = e.Str("CRT");
    i.Cnpj = e.Str("CNPJ");
    i.Endereco = e.Str("ENDERECO");
    i.Nr = e.Str("NR");
    i.Complemento = e.Str("COMPLEMENTO");
    i.Bairro = e.Str("BAIRRO");
    i.Cidade = e.Str("CIDADE");
    i.Estado = e.Str("ESTADO").trimmed();
    // An integer column: a CEP that starts with 0 comes back a digit short.
    i.Cep = e.Str("CEP").trimmed();
    // For example "1234567" becomes "01234567". A value with a hyphen or any other sign, or one
    // already eight long, is kept as it was stored.
    if (!i.Cep.isEmpty() && i.Cep.size() < 8 &&
        std::all_of(i.Cep.begin(), i.Cep.end(), [](QChar ch) { return ch.isDigit(); }))
        i.Cep = i.Cep.rightJustified(8, QLatin1Char('0'));
    i.Telefone = e.Str("TELEFONE");
    c.ContCodIbge = e.Str("EMPRESA_CONT_COD_IBGE").trimmed();
    c.CrtEsp = e.Str("CRT_ESP");
    c.CreditRateText = e.Str("ANEXOII_SECAOI_TANELAI");
    c.AliqCredIcms = e.Num("EMPRESA_ALIQ_CRED_ICMS");
    c.ObsPadrao = e.Str("EMPRESA_OBSPADRAO");
    c.ObsFixaNfe = Yes(e.Str("EMPRESA_OBSFIXA_NFE"));
    c.ObsFixaNfce = Yes(e.Str("EMPRESA_OBSFIXA_NFCE"));
    c.Stock.OnlyFiscal = Yes(e.Str("EMPRESA_NFEAPENASFISCAL"));
    c.Stock.StockControlled = Yes(e.Str("EMPRESA_BO_ESTOQUE_FISCAL"));
    // Only an explicit "N" turns this on; an empty column leaves lines without NCM in the
    // document.
    c.LeaveOutWithoutNcm = e.Str("SEMNCM").trimmed().toUpper() == QLatin1String("N");
    c.ApproxRate = e.Num("EMPRESA_PC_IMPOSTOAPROX");
    // These three rates replace the defaults of TBuildCompany only when they are above zero, so an
    // empty or missing column keeps the default. The approximate tax rate above is different: it
    // is taken as stored, even when it is 0.
    const double presumed = e.Num("EMPRESA_ST_PRESUMIDA");
    if (presumed > 0) c.PresumedStRate = presumed;
    if (e.Num("EMPRESA_ALIQ_UFDEST_INTERNA") > 0) c.DestRates.Inside = e.Cur("EMPRESA_ALIQ_UFDEST_INTERNA");
    if (e.Num("EMPRESA_ALIQ_UFDEST_INTER") > 0) c.DestRates.Interstate = e.Cur("EMPRESA_ALIQ_UFDEST_INTER");
    txtFolder = e.Str("EMPRESA_CAMINHONFE");
    obsProcon = e.Str("EMPRESA_OBSPROCON");
    // Only the presence of this description matters here. Its text is dropped, and the flag later
    // becomes the "S" given to ValueMode.
    reducedText = !e.Str("ANEXOII_SECAOI_TANELAI_DESC").trimmed().isEmpty();
    modeKeys = Yes(e.Str("EMPRESA_NFE_MODOS_TECLADO"));
    // The state code is taken from the accountant's municipality, not from the company's own
    // state. It goes into the access key, which is why the caller stops when the municipality is
    // empty.
    if (!c.ContCodIbge.isEmpty()) {
        const QVariant uf =
            db.QueryValue(QStringLiteral("SELECT COD_ESTADO FROM MUNICIPIOS WHERE COD_IBGE = ?"), {c.ContCodIbge});
        c.cUF = uf.toString().trimmed().toInt();
    }
    return c;
}

// The recipient: the sale's customer, or its agreement partner when it has one.
s::TRecipient RecipientFrom(const SaleDocument::TFiscalParty& c, bool& substituto)
{
    s::TRecipient r;
    r.NomeRazao = c.NomeRazao;
    r.Fantasia = c.Fantasia;
    r.TipoCliente = c.TipoCliente;
    r.RgIe = c.RgIe;
    r.Email = c.Email;
    r.CpfCnpj = c.CpfCnpj;
    r.Produtor = Yes(c.ProdutorSn);
    r.Endereco = c.EnderecoResidencial;
    r.Nr = c.NrResidencial;
    r.Referencia = c.ReferenciaResidencial;
    r.Bairro = c.BairroResidencial;
    r.CodIbge = c.CodIbge.trimmed();
    // The municipality's state first; the column keeps the state's name for Brazil.
    r.UF = FuncoesU::StateAbbreviation(c.Uf);
    // The fallback depends on the abbreviation, not on the raw text, so a municipality state that
    // yields no abbreviation also leads to the state typed in the address.
    if (r.UF.isEmpty()) r.UF = FuncoesU::StateAbbreviation(c.UfResidencial);
    r.Cep = c.CepResidencial;
    r.CodPais = c.CodPais;
    // An empty country code counts as Brazil, just as 1058 does. With any other code the name
    // stays empty and only the code is passed on.
    r.NomePais = r.CodPais.trimmed().isEmpty() || r.CodPais.trimmed() == QLatin1String("1058")
                     ? QStringLiteral("BRASIL")
                     : QString();
    r.Telefone = c.TelefoneResidencial;
    r.Celular = c.Celular;
    r.NomeMunicipio = c.NomeMunicipio;
    // This flag belongs to the sale rather than to the recipient record, so it leaves through the
    // reference and ends up in the sale header.
    substituto = Yes(c.CliSubstituto);
    return r;
}

// A sale without a carrier passes a default party, which simply leaves these fields empty.
void CarrierFrom(const SaleDocument::TFiscalParty& t, s::TBuildSale& sale)
{
    sale.CarrierNome = t.NomeRazao;
    sale.CarrierDoc = t.CpfCnpj;
    sale.CarrierEndereco = t.EnderecoResidencial;
    sale.CarrierNr = t.NrResidencial;
    sale.CarrierBairro = t.BairroResidencial;
    sale.CarrierMunicipio = t.NomeMunicipio;
    // The municipality's state, else the state typed.
    const QString uf = t.Uf.trimmed();
    // The choice is made on the raw text: the typed state is used only when the municipality gives
    // none at all.
    sale.CarrierUF = FuncoesU::StateAbbreviation(uf.isEmpty() ? t.UfResidencial : uf);
}

// A line not cancelled: no cancelled quantity stored, not even 0.
bool Kept(const SaleDocument::TLine& l) { return !l.Qtdecancelada.isValid() || l.Qtdecancelada.isNull(); }

// The sale's lines not cancelled, by key: each line's values from the document, its product from
// the register, with the tax rows of the product's tax code (its group's, else its own) as
// tbImpostos and tbPisCofins show them. When there is such a line, the recipient, the carrier
// and the nature of the first line's CFOP too.
std::vector<s::TBuildLine> ReadLines(TDatabase& db, const SaleDocument::TSaleDocument& document, int company,
                                     s::TRecipient& recipient, s::TBuildSale& header)
{
    std::vector<s::TBuildLine> lines;
    const auto first = std::find_if(document.Lines.begin(), document.Lines.end(), Kept);
    // With no line left, recipient and header keep the values they came with, and the register is
    // not queried.
    if (first == document.Lines.end()) return lines;
    const QHash<int, SaleDocument::TLineProduct> products = SaleDocument::LineProducts(db, document);
    {
        std::optional<SaleDocument::TFiscalParty> customer = SaleDocument::FiscalParty(db, document.Header.CodCliente);
        // The agreement is followed one step only; a partner's own agreement is not looked at. If
        // the partner cannot be found, customer becomes empty and the default party below is used,
        // not the original customer.
        if (customer && customer->CliCodigoConvenio != 0)
            customer = SaleDocument::FiscalParty(db, customer->CliCodigoConvenio);
        recipient = RecipientFrom(customer.value_or(SaleDocument::TFiscalParty{}), header.ClienteSubstituto);
        header.CustomerUF = recipient.UF;
        CarrierFrom(
            SaleDocument::FiscalParty(db, document.Header.CodTransportadora).value_or(SaleDocument::TFiscalParty{}),
            header);
        // Products are keyed by the sale item, not by the product code, so two lines with the same
        // product have separate entries. value() returns a default product for a missing key,
        // which the Found test below relies on.
        header.CfopNature = products.value(first->CodVendaitem).NaturezaCfop;
    }
    for (const SaleDocument::TLine& line : document.Lines) {
        if (!Kept(line)) continue;
        const SaleDocument::TLine* d = &line;
        const SaleDocument::TLineProduct p = products.value(d->CodVendaitem);
        s::TBuildLine l;
        l.CodVendaItem = d->CodVendaitem;
        // Code 0 means that the line has no registered product. It becomes an empty text, which
        // the test further down uses to skip the register and tax lookups.
        l.CodProduto = d->CodProduto != 0 ? QString::number(d->CodProduto) : QString();
        l.Servico = d->Servico;
        // The line's own unit, else the product's.
        l.Unidade = d->Unidade.trimmed().isEmpty() ? p.Unidade : d->Unidade.trimmed();
        l.CodCfop = d->CodCfop;
        l.TipoVendaItem = d->Tipovendaitem;
        l.InfAdicional = d->Infadicional;
        l.LineCst = d->Cst;
        l.OrigemCst = d->OrigemCst;
        l.BcIcms = d->BcIcms;
        l.PcIcms = Currency(d->PcIcms);
        l.VlIcms = d->VlIcms;
        l.BcIcmsSt = d->BcIcmsSt;
        l.PcIpi = Currency(d->PcIpi);
        l.VlIpi = d->VlIpi;
        l.VendaItemOs = d->VendaitemOs.isNull() ? QString() : d->VendaitemOs.toString();
        l.VendaItemLetra = d->VendaitemLetra;
        s::TSaleLine& x = l.Values;
        x.Qtde = Currency(d->Qtde);
        x.VlUnit = Currency(d->VlUnit);
        x.VlBruto = d->VlBruto;
        x.VlVendido = d->VlVendido;
        x.Desconto = d->Desconto;
        x.VlIcmsSubst = d->VlIcmsSubst;
        x.VlOutrasDesp = d->VlOutrasDesp;
        x.VlFrete = d->VlFrete;
        x.VlSeguro = d->VlSeguro;
        x.QtTransmitida = Currency(d->VendaitemQtTransmitida.toDouble());
        x.QtFiscal = Currency(d->QtFiscal);
        x.BrutoTransmitido = d->VendaitemBrutoTransmitido;
        x.DescTransmitido = d->VendaitemDescTransmitido;
        // Such a line is still part of the document, with the values stored in the sale, but
        // without NCM, barcode, stock or tax rows. It is pushed here so that the order of the
        // lines stays the same.
        if (l.CodProduto.isEmpty() || !p.Found) {
            lines.push_back(l);
            continue;
        }
        l.ProdTipoItem = p.ProdTipoitem;
        l.Ncm = p.Ncm;
        l.NcmInvalido = p.Ncminvalido == 1;
        l.CodBarras = p.CodBarras.trimmed();
        x.VlPromocao = Currency(p.VlPromocao);
        // The fiscal stock in the product's units: as stored by the kilogram or without a pack size.
        const bool byPack = p.Unidade.trimmed().toUpper() != QLatin1String("KG") && p.QtUnd.toDouble() > 0;
        // A stock of 24 with a pack size of 12 gives 2 units; with the unit "KG" it stays 24. The
        // test for a pack size above zero also keeps the division away from zero.
        x.QtEstoqueFiscal = Currency(byPack ? p.QtEstoqueFiscal / p.QtUnd.toDouble() : p.QtEstoqueFiscal);
        l.AnpCodigo = p.AnpCodigo.trimmed();
        l.AnpProduto = p.AnpProduto;
        // The classification is looked up by company and NCM. FIRST 1 takes a single row even if
        // several match, and COALESCE turns missing rates into 0.
        TRow cls(db,
                 QStringLiteral("SELECT FIRST 1 PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, "
                                "COALESCE(PISCOFINS_ALIQUOTAPIS, 0) AS AP, COALESCE(PISCOFINS_ALIQUOTACOFINS, 0) "
                                "AS AC FROM CAD_PISCOFINS WHERE COD_EMPRESA = ? AND NCM_CODIGO = ?"),
                 {company, l.Ncm});
        // Without a matching row Classification keeps its default, which differs from a row whose
        // codes and rates are all 0.
        if (!cls.Eof())
            l.Classification = s::TBuildLine::TPisCofins{cls.Int("PISCOFINS_CSTPIS"), cls.Int("PISCOFINS_CSTCOFINS"),
                                                         cls.Num("AP"), cls.Num("AC")};
        // Group code 7 with own code 3 gives 7; group code 0 with own code 3 gives 3. When both
        // are 0 or not numeric, the tax code stays empty and neither tax table is read.
        if (const int tax = p.GrupoCodImpostos.toInt() != 0 ? p.GrupoCodImpostos.toInt() : p.CodImpostos.toInt();
            tax > 0) {
            l.CodImpostos = QString::number(tax);
            const QString key = QStringLiteral("COD_IMPOSTOS");
            TRow t(db, DadosFiscal::kImpostos, key, tax);
            // A tax code without a row in the table still stays on the line; only the values of
            // Tax remain empty.
            if (!t.Eof()) {
                l.Tax.Origem = t.Str("ORIGEM");
                l.Tax.Cst = t.Str("CST");
                l.Tax.Csosn = t.Str("CSOSN");
                l.Tax.ModBC = t.Str("IMPOSTOS_MODBC");
                l.Tax.ModBCST = t.Str("IMPOSTOS_MODBCST");
                l.Tax.CstIpi = t.Str("CST_IPI");
                l.Tax.AliqDentro = t.Num("ALIQ_DENTRO");
                l.Tax.AliqFora = t.Num("ALIQ_FORA");
            }
            for (TRow pc(db, DadosFiscal::kPisCofins, key, tax); !pc.Eof(); pc.Next()) {
                // The test must come before the push below: only while the list is empty is this
                // the first row, whose CST represents the product.
                if (l.PisCofinsRows.empty()) l.Tax.PisCofinsCst = pc.Str("CST");
                // The last value is a flag, not a date: it tells whether the row has an end of
                // validity at all.
                l.PisCofinsRows.push_back({pc.Str("BO_IMPOSTO"), pc.Str("BO_ENTRADA_SAIDA"), pc.Str("CST"),
                                           pc.Num("INCIDENCIA"), pc.Date("FIM_VIGENCIA") != 0});
            }
        }
        lines.push_back(l);
    }
    return lines;
}

// The sale's fiscal columns of the chosen slot, as one statement.
void WriteSaleSlot(TDatabase& db, int sale, int slot, const TBuildResult& r, int number, bool nfce, bool contingency,
                   const QString& status)
{
    SaleDocumentFiscal::TDrawnSlot d;
    d.Slot = slot;
    d.Number = number;
    d.Series = r.Series;
    d.Key = r.Key;
    d.Model = nfce ? 65 : 55;
    d.Contingency = contingency;
    // A sale already marked "EMITIDA" keeps that status. Any other text, including an empty one,
    // is stored as "PENDENTE".
    d.Status = status == QLatin1String("EMITIDA") ? status : QStringLiteral("PENDENTE");
    SaleDocumentFiscal::StoreDrawnSlot(db, sale, d);
}

} // namespace

// Fills only the four contact values of env. BuildSaleFiscalDocument copies them without loading
// them itself, so this has to run before it. A key missing from the settings file reads as empty.
void LoadTechnicalResponsible(TBuildEnvironment& env)
{
    const rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    const QString section = QStringLiteral("ResponsavelTecnico");
    env.RespTecCnpj = ini.ReadString(section, QStringLiteral("CNPJ"), QString()).trimmed();
    env.RespTecContato = ini.ReadString(section, QStringLiteral("Contato"), QString()).trimmed();
    env.RespTecEmail = ini.ReadString(section, QStringLiteral("Email"), QString()).trimmed();
    env.RespTecFone = ini.ReadString(section, QStringLiteral("Fone"), QString()).trimmed();
}

// The highest number known for this company, model and series, plus one: with 120 in the used
// numbers and 118 among the older documents it gives 121, and with neither it gives 1. Nothing is
// reserved here, so two stations can get the same proposal; the build checks the number again and
// settles it with its insert.
int ProposedNumber(TDatabase& db, int companyCode, bool nfce, int series)
{
    const int model = nfce ? 65 : 55;
    const int taken = db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM NFE_NUMERO_USADO "
                                                   "WHERE COD_EMPRESA = ? AND MODELO = ? AND SERIE = ?"),
                                    {companyCode, model, series})
                          .toInt();
    // Older documents, from before the numbers were kept: both halves filtered alike.
    const QString m = nfce ? QStringLiteral("NFC-E") : QStringLiteral("NF-E");
    // A sale can carry two documents, each with its own number, series and model columns. One half
    // of the union reads the first set and the other half the second, so a number is compared with
    // the series and model it was issued under. UNION ALL may repeat rows, which does not matter
    // for a maximum.
    const QString sql = QStringLiteral(
        "SELECT V.NF_EMISSOR AS N FROM CAD_NFE C JOIN VENDA V ON V.NOTA_FISCAL = C.VENDA_NOTAFISCAL WHERE "
        "C.NFE_MODELO = :PMODELO AND C.NFE_TRANSMITIDA = 'SIM' AND V.NOTA_SERIE = :PSERIE AND V.MODELO = :PMOD AND "
        "C.COD_EMPRESA = :PEMPRESA UNION ALL SELECT V.NF_EMISSOR2 FROM CAD_NFE C JOIN VENDA V ON V.NOTA_FISCAL = "
        "C.VENDA_NOTAFISCAL WHERE C.NFE_MODELO = :PMODELO AND C.NFE_TRANSMITIDA = 'SIM' AND V.NOTA_SERIE2 = :PSERIE "
        "AND "
        "V.MODELO2 = :PMOD AND C.COD_EMPRESA = :PEMPRESA");
    if (!nfce) cadNFeRules::WriteStatementFile(sql);
    TQuery q(&db);
    q.SQL.Add(sql);
    q.ParamByName(QStringLiteral("PMODELO")).SetValue(m);
    q.ParamByName(QStringLiteral("PSERIE")).SetValue(QString::number(series));
    q.ParamByName(QStringLiteral("PMOD")).SetValue(QString::number(model));
    q.ParamByName(QStringLiteral("PEMPRESA")).SetValue(companyCode);
    q.Open();
    int older = 0;
    for (; !q.Eof(); q.Next()) {
        // The number is read as text, so the maximum is taken here on integers: as texts, "99"
        // would sort above "100". "000123" counts as 123, while an empty or non-numeric value is
        // skipped.
        bool ok = false;
        const int n = q.FieldByName(QStringLiteral("N"))->AsString().trimmed().toInt(&ok);
        if (ok) older = std::max(older, n);
    }
    return std::max(taken, older) + 1;
}

namespace {

// An early stop leaves the document's registry row with its reason, so that the manager lists
// the document that failed; no number is taken and no money or sale column is written.
void LeaveStoppedRow(TDatabase& db, int& registry, int saleNo, const QString& modelText, const TBuildEnvironment& env,
                     const QString& reason)
{
    // The stored reason is cut to 500 characters, which matters when it ends with a long file
    // path.
    const QString text = reason.left(500);
    TTransactionGuard guard(&db, QStringLiteral("parada da geração da nota fiscal"));
    // registry is a reference: a new code drawn here goes back to the caller, which returns it in
    // RegistryCode. The new row has no number or series, because none has been taken at this
    // point.
    if (registry == 0) {
        registry = int(db.GenId(QStringLiteral("GEN_NFE_ID")));
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, COD_EMPRESA, NFE_CAMINHO, "
                           "NFE_DATA_EMI, NFE_VALIDADA, NFE_ASSINADA, NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO) "
                           "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?)"),
            {registry, saleNo, modelText, env.CompanyCode, rtl::DateTimeToQDateTime(env.Now), QStringLiteral("NÃO"),
             QStringLiteral("NÃO"), QStringLiteral("NÃO"), QStringLiteral("NÃO"), text});
    } else {
        // An existing row gets only the new reason; its path, number and flags from an earlier
        // build stay as they are.
        db.ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ? WHERE NFE_CODIGO = ?"), {text, registry});
    }
    guard.Commit();
}

} // namespace

// Kind 1 builds an NFC-e (model 65), any other kind an NF-e (model 55). The steps run from cheap
// refusals to lasting changes: answers, registry, company, number, then the data, the files and at
// last the transaction. On success model holds the complete document for the caller.
TBuildResult BuildSaleFiscalDocument(TDatabase& db, int kind, int saleNo, const TIssueAnswers& a,
                                     const TBuildEnvironment& env, nfe::TNFe& model)
{
    TBuildResult r;
    const bool nfce = kind == 1;
    // An unconfirmed dialog returns the default result before anything is read or written.
    if (!a.Confirmed) return r;
    if (a.Contingency && !s::ValidJustification(a.Justification)) {
        r.Outcome = TBuildOutcome::BadJustification;
        r.Message = QStringLiteral("Informe a justificativa da contingência (mínimo de 15 caracteres).");
        return r;
    }
    const QString modelText = nfce ? QStringLiteral("NFC-E") : QStringLiteral("NF-E");
    // 0 means that this sale and model have no registry row yet. It decides later between an
    // insert and an update, both here and in LeaveStoppedRow.
    int registry = 0;
    {
        TRow reg(db,
                 QStringLiteral("SELECT NFE_CODIGO, NFE_TRANSMITIDA FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? AND "
                                "NFE_MODELO = ?"),
                 {saleNo, modelText});
        if (!reg.Eof()) {
            // A transmitted document must not be built again, so the build ends before a file or
            // row is touched. A row that was not transmitted is reused, so repeated attempts do
            // not pile up rows.
            if (reg.Str("NFE_TRANSMITIDA") == QLatin1String("SIM")) {
                r.Outcome = TBuildOutcome::Transmitted;
                return r;
            }
            registry = reg.Int("NFE_CODIGO");
        }
    }
    QString txtFolder, obsProcon;
    bool reducedText = false, modeKeys = false;
    s::TBuildCompany company = ReadCompany(db, env.CompanyCode, txtFolder, obsProcon, reducedText, modeKeys);
    company.RespTecCnpj = env.RespTecCnpj;
    company.RespTecContato = env.RespTecContato;
    company.RespTecEmail = env.RespTecEmail;
    company.RespTecFone = env.RespTecFone;
    // Without this municipality there is no state code for the access key and no cMunFG, so the
    // check must come before the key is made. Unlike the refusals for a bad justification or a
    // taken number, this one leaves a row for the manager.
    if (company.ContCodIbge.isEmpty()) {
        r.Outcome = TBuildOutcome::NoAccountantCity;
        r.Message = QStringLiteral("Favor informar o município do contabilista!");
        LeaveStoppedRow(db, registry, saleNo, modelText, env, r.Message);
        r.RegistryCode = registry;
        return r;
    }
    // The series has to be settled before the number checks, because a number is unique only
    // within company, model and series.
    r.Series = s::IssueSeries(a.Contingency, a.SeriesText);
    const int modelNo = nfce ? 65 : 55;
    {
        if (voiding::IsVoided(db, env.CompanyCode, modelNo, r.Series, a.Number)) {
            r.Outcome = TBuildOutcome::NumberTaken;
            r.Message = QStringLiteral("O número %1 da série %2 foi inutilizado. Informe outro número.")
                            .arg(a.Number)
                            .arg(r.Series);
            return r;
        }
        const QVariant holder =
            db.QueryValue(QStringLiteral("SELECT NOTA_FISCAL FROM NFE_NUMERO_USADO WHERE "
                                         "COD_EMPRESA = ? AND MODELO = ? AND SERIE = ? AND NUMERO = ?"),
                          {env.CompanyCode, modelNo, r.Series, a.Number});
        // A number held by this same sale is accepted, so a document can be rebuilt under its own
        // number. If sale 900 holds number 57, building 900 with 57 goes on, while sale 901 is
        // refused with the holder named in the message.
        if (holder.isValid() && holder.toInt() != saleNo) {
            r.Outcome = TBuildOutcome::NumberTaken;
            r.Message = QStringLiteral("O número %1 da série %2 já pertence à venda %3. Informe outro número.")
                            .arg(a.Number)
                            .arg(r.Series)
                            .arg(holder.toInt());
            return r;
        }
    }

    // The sale and its parties.
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, saleNo);
    // A sale that cannot be loaded is handled as an empty one that knows only its number. d and v
    // are references into document or none, so both objects have to live until the end of the
    // function.
    SaleDocument::TSaleDocument none;
    none.Header.NotaFiscal = saleNo;
    const SaleDocument::TSaleDocument& d = document ? *document : none;
    const SaleDocument::THeader& v = d.Header;
    s::TBuildSale sale;
    sale.NotaFiscal = saleNo;
    sale.Nf = v.Nf.toInt();
    sale.DialogNature = a.Nature;
    sale.SitDocumento = v.NotaSitDocumento;
    sale.Estorno = Yes(v.VendaEstorno);
    // Only the exact text "ENTRADA" makes this an entry; any other value, including an empty one,
    // counts as an exit.
    sale.Entrada = v.EntradaSaida == QLatin1String("ENTRADA");
    sale.NrParcelas = v.NrParcelas;
    sale.FormaPagamento = v.FormaPagamento;
    sale.Dt1Vencimento = Moment(v.Dt1vencimento);
    sale.DtVenda = Moment(v.DtVenda);
    sale.ReferencedKey = v.VendaChaveReferenciada;
    sale.Frete = v.Frete;
    sale.VolumeQtde = v.VolumeQtde;
    sale.VolumeEspecie = v.VolumeEspecie;
    sale.VolumeMarca = v.VolumeMarca;
    sale.VolumeNumeracao = v.VolumeNumeracao;
    sale.PesoLiquido = v.VolumePesoliquido;
    sale.PesoBruto = v.VolumePesobruto;
    sale.Observacao = v.Observacao;
    sale.ObsNfe = Yes(v.NotaObsNfe);
    sale.InfFisco = v.VendaInfFisco;
    sale.NotaVlFrete = v.NotaVlFrete;
    sale.NotaVlSeguro = v.NotaVlSeguro;
    sale.NotaVlOutras = v.NotaVlOutrasDesp;
    sale.NotaVlIpi = v.NotaVlIpi;
    sale.NotaBcIcmsSubst = v.NotaBcIcmsSubst;
    sale.NotaCpfCnpj = v.NotaCpfcnpj;
    sale.NotaIdentificacao = v.NotaIdentificacao;
    sale.VeicPlaca = v.VeicPlaca;
    sale.VeicAntt = v.VeicAntt;
    sale.VeicUF = v.VeicUf;
    s::TRecipient recipient;
    // Besides the lines, this call fills the recipient and the carrier, customer state, substitute
    // flag and CFOP nature of sale, so it has to run before BuildDocument. None of these fields is
    // set by the assignments above.
    const std::vector<s::TBuildLine> lines = ReadLines(db, d, env.CompanyCode, recipient, sale);
    // The instalments in key order.
    QList<SaleDocument::TInstalment> instalments = d.Instalments;
    // The sort works on a copy, since the loaded document is const. RecCodigo decides first and
    // Parcela only breaks ties: code 10 with instalment 2 comes before code 11 with instalment 1.
    std::stable_sort(instalments.begin(), instalments.end(),
                     [](const SaleDocument::TInstalment& x, const SaleDocument::TInstalment& y) {
                         return x.RecCodigo != y.RecCodigo ? x.RecCodigo < y.RecCodigo : x.Parcela < y.Parcela;
                     });
    sale.OpenReceivables = d.OpenInstalments();
    for (const SaleDocument::TInstalment& i : instalments) {
        s::TReceivable x;
        x.Vencimento = Moment(i.DtVencimento);
        x.Parcela = i.VlParcela;
        x.Dinheiro = i.VlRecDinheiro;
        x.Juros = i.VlJuros;
        x.Troco = i.VlTrocoDinheiro;
        x.Cheque = i.VlRecCheque;
        x.Banco = i.VlRecBanco;
        x.Cartao = i.VlCartaoCredito;
        x.CredCli = i.VlRecCredcli;
        x.Deposito = i.VlRecDeposito;
        x.Boleto = i.VlRecBoleto;
        x.Autorizacao = i.RecAutorizacaoCartao;
        sale.Receivables.push_back(x);
    }
    // The same flag goes into opt.FormsMode below, so the builder finds Forms empty exactly when
    // it is told not to work with them, or when the sale has no payments stored.
    if (env.FormsMode)
        for (const SaleDocument::TPayment& f : d.Payments)
            sale.Forms.push_back({f.FormapgtonfeForma, f.FormapgtonfeCnpjcartao, f.FormapgtonfeBandeira,
                                  f.FormapgtonfeDocumentocarto, MomentText(f.FormapgtonfeVencimento),
                                  f.FormapgtonfeValor});
    {
        for (TRow ref(db, DadosFiscal::kDevolucao, QStringLiteral("NOTA_FISCAL"), saleNo); !ref.Eof(); ref.Next())
            sale.ReferencedDocuments << s::KeyDigits(ref.Str("CHAVE"));
    }

    // The key: the stored one when it carries the number, else a new one.
    const QString stored = v.Chave;
    // 0 means that no issue moment was chosen in the dialog. The access key contains the year and
    // month of issue, so it has to be built from the chosen moment and not simply from the current
    // time.
    const rtl::TDateTime issueDay = a.IssueDateTime != 0 ? a.IssueDateTime : env.Now;
    r.Key = s::KeepStoredKey(stored, a.Number)
                ? s::KeyDigits(stored)
                : dfe::BuildAccessKey(company.cUF, issueDay, company.Issuer.Cnpj, r.Series, a.Number,
                                      s::EmissionType(a.Contingency, nfce), 0, modelNo);

    s::TBuildOptions opt;
    opt.Nfce = nfce;
    opt.Number = a.Number;
    opt.Series = r.Series;
    opt.Key = r.Key;
    opt.Contingency = a.Contingency;
    opt.Justification = a.Justification;
    opt.DiscountOnNote = a.DiscountOnNote;
    opt.NoApproxTaxes = a.NoApproxTaxes;
    opt.FormsMode = env.FormsMode;
    // The Shift and Ctrl answers are passed along with the company's setting for keyboard modes.
    // Any result other than Normal changes the declared values and is therefore written to the log
    // at the end.
    opt.Mode = s::ValueMode(modeKeys, a.Shift, a.Ctrl, reducedText ? QStringLiteral("S") : QString());
    opt.Now = env.Now;
    opt.TpAmb = env.TpAmb;
    opt.ProgramVersion = env.ProgramVersion;
    opt.FiscalRemark = a.FiscalRemark;
    opt.IssueDateTime = a.IssueDateTime;
    opt.ExitDate = a.ExitDate;
    // The result comes back in two ways: doc holds the TXT lines, the item count and the declared
    // values, while model receives the document that the XML writer reads below.
    const s::TBuiltDocument doc = s::BuildDocument(company, recipient, sale, lines, opt, model);

    // The TXT stays as a trace whatever follows.
    const QString tag = TimeTag(env.Now);
    const QString txtDir = Folder(txtFolder);
    QDir().mkpath(txtDir);
    r.TxtPath =
        txtDir + QStringLiteral("NF-") + QString::number(a.Number) + QLatin1Char('_') + tag + QStringLiteral(".TXT");
    r.TxtLines = doc.Txt;
    {
        QFile f(r.TxtPath);
        // A TXT that cannot be opened does not stop the build, because the XML is made from model,
        // which is already filled. Every line, the last one too, ends with CR LF.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((doc.Txt.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    if (!doc.Loaded) {
        r.Outcome = TBuildOutcome::TxtUnreadable;
        LeaveStoppedRow(db, registry, saleNo, modelText, env,
                        QStringLiteral("Não foi possível ler o arquivo TXT da nota: ") + r.TxtPath);
        r.RegistryCode = registry;
        return r;
    }
    // This happens when the sale has no line left or none of its lines went into the document. It
    // is tested after the TXT is written, so the trace exists for this stop as well.
    if (doc.Items == 0) {
        r.Outcome = TBuildOutcome::NoFiscalProduct;
        r.Message = QStringLiteral("Nota sem produto fiscal!");
        LeaveStoppedRow(db, registry, saleNo, modelText, env, r.Message);
        r.RegistryCode = registry;
        return r;
    }

    // The XML text first, then the file under a temporary name renamed into place. Its times in
    // the issuer state's offset, as the fiscal module signs and sends it.
    nfe::TNFeW writer(model);
    {
        struct TZonaDoEstado {
            // The time zone settings are one shared object, so mode and text are saved here before
            // the constructor body switches the mode. The destructor restores them even if
            // GerarXml throws; otherwise other users of the settings would go on in the changed
            // mode.
            dfe::TTimeZoneConf& Zona = dfe::TimeZoneConfInstance();
            dfe::TTimeZoneModoDeteccao Modo = Zona.ModoDeteccao();
            QString Texto = Zona.TimeZoneStr();
            TZonaDoEstado() { Zona.SetModoDeteccao(dfe::tzPCN); }
            ~TZonaDoEstado()
            {
                Zona.SetModoDeteccao(Modo);
                // The saved text is put back only for the manual mode, and after the mode itself
                // has been restored.
                if (Modo == dfe::tzManual) Zona.SetTimeZoneStr(Texto);
            }
        } zona;
        writer.GerarXml();
    }
    const QByteArray xml = writer.XmlUTF8();
    const QString xmlDir = Folder(env.XmlFolder);
    QDir().mkpath(xmlDir);
    // Number 57 built at 9:05:07 gives "NFCE-57_09-05-07.XML" for an NFC-e and
    // "NF-57_09-05-07.XML" for an NF-e. The TXT starts with "NF-" for both models.
    r.XmlPath = xmlDir + (nfce ? QStringLiteral("NFCE-") : QStringLiteral("NF-")) + QString::number(a.Number) +
                QLatin1Char('_') + tag + QStringLiteral(".XML");
    {
        QSaveFile f(r.XmlPath);
        // Opening, writing and renaming can each fail, for instance on a full disk. The exception
        // leaves before the transaction starts, so no row is stored for an XML that was not
        // written.
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o XML da nota em ") + r.XmlPath);
    }

    // The XML is already in place at this point, so both handlers below remove it when the
    // database work fails. The TXT stays.
    try {
        TTransactionGuard guard(&db, QStringLiteral("geração da nota fiscal"));
        const QDateTime now = rtl::DateTimeToQDateTime(env.Now);
        if (registry == 0) {
            registry = int(db.GenId(QStringLiteral("GEN_NFE_ID")));
            db.ExecSQL(
                QStringLiteral("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, COD_EMPRESA, "
                               "NFE_CAMINHO, NFE_DATA_EMI, NFE_VALIDADA, NFE_ASSINADA, NFE_TRANSMITIDA, "
                               "NFE_CANCELADA, NFE_NUMERO, NFE_SERIE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {registry, saleNo, modelText, env.CompanyCode, StoredName(env.XmlFolder, r.XmlPath), now,
                 QStringLiteral("NÃO"), QStringLiteral("NÃO"), QStringLiteral("NÃO"), QStringLiteral("NÃO"), a.Number,
                 r.Series});
        } else {
            // A rebuilt document is a new XML, so the marks for validated, signed, transmitted and
            // cancelled all go back to "NÃO" together with the new path and number.
            db.ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_CAMINHO = ?, NFE_DATA_EMI = ?, NFE_VALIDADA = ?, "
                                      "NFE_ASSINADA = ?, NFE_TRANSMITIDA = ?, NFE_CANCELADA = ?, NFE_NUMERO = ?, "
                                      "NFE_SERIE = ? WHERE NFE_CODIGO = ?"),
                       {StoredName(env.XmlFolder, r.XmlPath), now, QStringLiteral("NÃO"), QStringLiteral("NÃO"),
                        QStringLiteral("NÃO"), QStringLiteral("NÃO"), a.Number, r.Series, registry});
        }
        // A number given up by this sale is free again; one held by another sale refuses the insert.
        db.ExecSQL(QStringLiteral("DELETE FROM NFE_NUMERO_USADO WHERE NFE_CODIGO = ?"), {registry});
        // The delete above has to come first: a rebuild with the same number would otherwise
        // collide with this document's own row. When a sale changes from 57 to 58, the pair of
        // statements frees 57 and takes 58 in one transaction.
        db.ExecSQL(QStringLiteral("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, "
                                  "NOTA_FISCAL, MOMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {env.CompanyCode, modelNo, r.Series, a.Number, registry, saleNo, now});
        // An empty answer leaves the nature already stored with the sale unchanged.
        if (!a.Nature.isEmpty()) SaleDocumentFiscal::StoreNature(db, saleNo, a.Nature);
        // A sale has room for two documents, the two sets of columns that ProposedNumber also
        // reads. The slot is chosen from the values loaded before the build, not from anything
        // written in this transaction.
        const int slot = s::DocumentSlot(v.NfEmissor.isNull() ? QString() : v.NfEmissor.toString(), v.StatusNota,
                                         v.Modelo2 != 0 ? QString::number(v.Modelo2) : QString(), nfce);
        WriteSaleSlot(db, saleNo, slot, r, a.Number, nfce, a.Contingency, v.StatusNota);
        for (const s::TBuiltDocument::TLineDeclared& l : doc.Lines) {
            // Lines that did not count as fiscal keep their stored declared values; only the
            // others get the quantities and amounts this document declares.
            if (!l.Fiscal) continue;
            SaleDocumentFiscal::StoreDeclaredLine(
                db, saleNo, {l.CodVendaItem, l.Declared.Qt, l.Declared.QtFiscal, l.Declared.Bruto, l.Declared.Desc});
        }
        // An entry is written only when the declared values may differ from those of the sale. If
        // a promotional or reduced mode was chosen and quantities were also cut to the stock, the
        // log names the mode; the stock text is for a cut in normal mode.
        if (opt.Mode != s::TValueMode::Normal || doc.CutToStock) {
            const QString mode = opt.Mode == s::TValueMode::Promotional ? QStringLiteral("PREÇO PROMOCIONAL")
                                 : opt.Mode == s::TValueMode::Reduced   ? QStringLiteral("VALOR REDUZIDO")
                                                                        : QStringLiteral("ESTOQUE FISCAL");
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_NF) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {env.UserCode, QStringLiteral("NOTA FISCAL - VALORES FISCAIS"), now, mode, saleNo});
        }
        guard.Commit();
    } catch (const EDatabaseError& e) {
        QFile::remove(r.XmlPath);
        // Another station can take the number between the check near the top and the insert. That
        // conflict is recognised by words in the database message and returned as an ordinary
        // refusal, so the user can pick another number. Other database errors are thrown on.
        if (QString(e.what()).contains(QLatin1String("NFE_NUMERO_USADO")) ||
            QString(e.what()).contains(QLatin1String("PRIMARY")) ||
            QString(e.what()).contains(QLatin1String("unique"))) {
            r.Outcome = TBuildOutcome::NumberTaken;
            r.Message =
                QStringLiteral("O número %1 da série %2 acabou de ser usado por outra venda. Informe outro número.")
                    .arg(a.Number)
                    .arg(r.Series);
            return r;
        }
        throw;
    } catch (...) {
        // Errors that do not come from the database need the same cleanup, or an XML without a
        // matching registry entry would stay in the folder.
        QFile::remove(r.XmlPath);
        throw;
    }
    // Set only after the commit: when the transaction fails, a code drawn from the generator
    // belongs to no stored row and must not reach the caller.
    r.RegistryCode = registry;
    r.Outcome = TBuildOutcome::Built;
    return r;
}

} // namespace issuing
