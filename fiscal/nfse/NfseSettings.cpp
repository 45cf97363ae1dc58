/*
 * Maps company and customer rows, read by column name through callbacks, into the component's
 * settings and a plain invoice value. For the settings, ConfigDaEmpresa reads the row with
 * EmpresaNfse, looks up the city's provider and hands both to ConfigNfse. For an invoice,
 * NfseDaDescricao fills one TEntradaNfse through Prestador and Tomador, computes the amounts with
 * Valores and ends in MontaNfse. FaltaParaNfse and RecusaEnvio report what stands in the way as
 * return values, for use before an invoice is built. The functions keep no state between calls.
 */
#include "fiscal/nfse/NfseSettings.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <utility>

namespace NfseSettings {

namespace {

QString NfseSecret(const QString& stored)
{
    // A value not recognised as encrypted passes through unchanged, so a row holding plain text
    // still works.
    return rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
}

// Unlike QChar::isDigit, this refuses the digits of other scripts, so the filtered texts hold only
// 0 to 9.
bool DigitoAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString SoDigitos(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (DigitoAscii(c)) out += c;
    return out;
}

// Digits, commas and minus signs: what a typed amount or rate keeps for the conversion.
QString CaracteresNumericos(const QString& text)
{
    // The comma is the one decimal mark kept; points go as thousands marks, so "R$ 1.234,56"
    // becomes "1234,56".
    QString out;
    for (QChar c : text)
        if (DigitoAscii(c) || c == QLatin1Char(',') || c == QLatin1Char('-')) out += c;
    return out;
}

// A CPF (11 digits) or CNPJ (14) by its two check digits; other characters are ignored.
bool CpfCnpjValido(const QString& text)
{
    const QString digits = SoDigitos(text);
    const bool cnpj = digits.size() == 14;
    // Past this line the base has 9 or 12 digits, and the last two digits are left for the
    // comparison at the end.
    if (digits.size() != 11 && !cnpj) return false;
    const QString base = digits.left(digits.size() - 2);
    QString computed;
    for (int pass = 1; pass <= 2; ++pass) {
        // The second pass also covers the first check digit, which takes weight 2, so the base
        // then starts at weight 3.
        int weight = pass == 1 ? 2 : 3;
        int sum = pass == 1 ? 0 : 2 * computed[0].digitValue();
        for (qsizetype i = base.size() - 1; i >= 0; --i) {
            sum += base[i].digitValue() * weight;
            ++weight;
            // Weights grow from right to left. A CNPJ starts again at 2 after 9, while a CPF runs
            // on to 10 in the first pass and 11 in the second.
            if (cnpj && weight > 9) weight = 2;
        }
        // For the CPF base 111444777 the first sum is 162, remainder 8, digit 3; the second is
        // 204, remainder 6, digit 5. Remainders 0 and 1 would give 11 and 10, which count as 0.
        int check = 11 - sum % 11;
        if (check >= 10) check = 0;
        computed += QChar(u'0' + check);
    }
    return computed == digits.right(2);
}

} // namespace

// Each input character is looked at once, so the ampersands of the entities produced are not coded
// again. A second call on the result would code them again, so a text must pass through here just
// once.
QString EntidadesXml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString PastaSchemas(const QString& provedor)
{
    // Folder names can differ from provider names, in letter case ("ISSNET" uses "ISSNet") or
    // because providers share a set: Equiplano and Prodam use "Ginfes", Digifred uses "ISSe". Keep
    // the case of the folder, which matters on case-sensitive file systems.
    static const std::pair<const char*, const char*> table[] = {
        {"Tiplan", "Tiplan"},
        {"ISSNET", "ISSNet"},
        {"WebISS", "WebISS"},
        {"GINFES", "Ginfes"},
        {"Equiplano", "Ginfes"},
        {"Prodam", "Ginfes"},
        {"IssDSF", "IssDSF"},
        {"Prodemge", "Prodemge"},
        {"Abaco", "Abaco"},
        {"Betha", "Betha"},
        {"ISSIntel", "ISSIntel"},
        {"GovBR", "GovBR"},
        {"Recife", "Recife"},
        {"SimplISS", "SimplISS"},
        {"Thema", "Thema"},
        {"RJ", "RJ"},
        {"Publica", "Publica"},
        {"fintelISS", "fintelISS"},
        {"Digifred", "ISSe"},
        {"ISSe", "ISSe"},
        {"Betim", "Betim"},
        {"Saatri", "Saatri"},
        {"FISSLEX", "FISSLEX"},
        {"Goiania", "Goiania"},
        {"IssCuritiba", "ISSCuritiba"},
        {"BHISS", "BHISS"},
        {"Natal", "Natal"},
        {"ISSDigital", "ISSDigital"},
        {"4R", "4R"},
        {"GovDigital", "GovDigital"},
        {"Fiorilli", "Fiorilli"},
        {"Coplan", "Coplan"},
        {"Prodata", "Prodata"},
        {"Agili", "Agili"},
    };
    for (const auto& [name, folder] : table)
        if (provedor == QLatin1String(name)) return QString::fromLatin1(folder);
    return {};
}

TConfigNfse ConfigNfse(const TEmpresaNfse& e, const QString& nfseFolder, const QString& iniFolder,
                       const QString& schemasRoot, const QString& provedor, const QDate& hoje)
{
    TConfigNfse c;
    c.Certificado = e.Certificado;
    // From here on the configuration holds this password in clear, which is also the form
    // SemCredenciais searches for.
    c.SenhaCertificado = NfseSecret(e.SenhaCertificado);
    c.PathGer = nfseFolder;
    c.PathIni = iniFolder;
    const QString schemas = PastaSchemas(provedor);
    // An unknown or empty provider leaves PathSchemas empty; joining it anyway would give the
    // schema root itself.
    if (!schemas.isEmpty()) c.PathSchemas = QDir(schemasRoot).filePath(schemas);
    // One sub-folder per month, none per CNPJ.
    c.CaminhoNfse = QDir(nfseFolder).filePath(hoje.toString(QStringLiteral("yyyyMM")));
    c.Cnpj = e.Cnpj;
    c.InscMun = e.Im;
    c.RazSocial = EntidadesXml(e.RazaoSocial);
    c.WebUser = NfseSecret(e.Usuario);
    c.WebSenha = NfseSecret(e.Senha);
    bool ok = false;
    const int ibge = e.CodIbge.trimmed().toInt(&ok);
    // Text that is no integer becomes 0, which RecusaEnvio takes as no municipality to look up.
    c.CodigoMunicipio = ok ? ibge : 0;
    // Production only when the company chose it.
    c.Ambiente =
        e.Ambiente.trimmed().toUpper() == QStringLiteral("PRODUÇÃO") ? TAmbiente::Producao : TAmbiente::Homologacao;
    c.Uf = e.Uf.trimmed().toUpper();
    c.LogoPrefeitura = e.LogoPrefeitura;
    c.LogoEmpresa = e.LogoEmpresa;
    c.Prefeitura = e.Prefeitura;
    return c;
}

QString SemCredenciais(const QString& text, const TConfigNfse& config)
{
    QString out = text;
    // The empty check is needed because QString::replace with an empty search text would insert
    // the asterisks at every position.
    for (const QString& secret : {config.WebSenha, config.SenhaCertificado})
        if (!secret.isEmpty()) out.replace(secret, QStringLiteral("****"));
    return out;
}

int RegimeEspecial(const QString& crtEsp)
{
    bool ok = false;
    // Two characters hold the longest code, and trimming allows a single digit before a space: "5
    // - MEI" gives 5 and "14" gives 14, while "15", an empty text or letters give 0.
    const int code = crtEsp.left(2).trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 14 ? code : 0;
}

TValoresNfse Valores(rtl::Currency valorServicos, const QString& aliquota, bool issRetido)
{
    TValoresNfse v;
    v.ValorServicos = valorServicos;
    // Deductions and discounts are not set in this function, so the base equals the service value;
    // the subtraction keeps the formula right if they are filled in above.
    v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
    // Text without a usable number counts as rate 0, and a typed percent sign is dropped by the
    // filter: "5%" gives 5.
    const double rate =
        aliquota.trimmed().isEmpty() ? 0 : rtl::StrToCurrDef(CaracteresNumericos(aliquota), 0).ToDouble();
    v.Aliquota = rtl::RoundDecimals(rate, 4);
    v.IssRetido = issRetido;
    // The tax is rounded to cents before it enters the net value, so the printed amounts add up.
    // At rate 5 on 1000,00 it is 50,00.
    const rtl::Currency iss = rtl::RoundCents(rtl::Currency(v.Aliquota / 100 * v.BaseCalculo.ToDouble()));
    // Withheld: the taker pays it; otherwise the provider owes it on the base.
    if (issRetido) v.ValorIssRetido = iss;
    else v.ValorIss = iss;
    // Only the withheld tax lowers the net: in that example 950,00 when withheld, 1000,00 when the
    // provider owes it. ValorIss is therefore not subtracted.
    v.ValorLiquidoNfse = v.ValorServicos - v.ValorPis - v.ValorCofins - v.ValorInss - v.ValorIr - v.ValorCsll -
                         v.OutrasRetencoes - v.ValorIssRetido - v.DescontoIncondicionado - v.DescontoCondicionado;
    return v;
}

TNfse MontaNfse(const TEntradaNfse& in)
{
    TNfse n;
    n.Numero = QString::number(in.Rps);
    n.DataEmissao = in.Agora;
    // Only the first character decides, so the column may hold the code alone or the code followed
    // by its description.
    n.OptanteSimplesNacional = in.Crt.startsWith(QLatin1Char('1'));
    n.OutrasInformacoes =
        n.OptanteSimplesNacional
            ? QStringLiteral(
                  "- Enquadramento: Simples Nacional - DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL. "
                  "- NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI. - O recolhimento de ISS referente a esta NFS-e é feito "
                  "através do DAS (Documento de Arrecadação Simples Nacional).\t"
                  "- Cofins: 1,430% CSLL: 0,430% INSS: 4,070% PIS: 0,350%")
            : QStringLiteral("...");
    n.RegimeEspecialTributacao = RegimeEspecial(in.CrtEsp);
    n.Producao = in.Producao;
    n.ItemListaServico = in.CodServico;
    n.CodigoTributacaoMunicipio = in.CodServico;
    n.CodigoCnae = in.Cnae;
    n.Discriminacao = in.Discriminacao;
    n.CodigoMunicipio = in.CodIbge;
    // Stays 0 when the code is empty or no integer, while the text field above keeps what was
    // read.
    n.MunicipioIncidencia = in.CodIbge.trimmed().toInt();
    n.Valores = in.Valores;
    n.PrestadorCnpj = in.Cnpj;
    n.PrestadorIm = in.Im;
    n.PrestadorRazaoSocial = in.RazaoSocial;
    n.PrestadorFantasia = in.Fantasia;
    // The values follow the field order of TEnderecoNfse, so reordering that struct would silently
    // mix up the texts. The country code is left out and keeps its default.
    n.PrestadorEndereco = {in.Endereco, in.Nr, QString(), in.Bairro, in.CodIbge, in.Estado, SoDigitos(in.Cep)};
    n.TomadorCpfCnpj = in.CpfCnpj;
    // Only digits remain, so a word such as "ISENTO" gives an empty registration.
    n.TomadorIe = SoDigitos(in.RgIe);
    n.TomadorRazaoSocial = EntidadesXml(in.Nome);
    // An empty house number is sent as "0", the reference takes the complement's place, and the
    // registered neighbourhood name wins over the one typed in the address.
    n.TomadorEndereco = {in.EnderecoCli,      in.NrCli.isEmpty() ? QStringLiteral("0") : in.NrCli,
                         in.Referencia,       in.BairroNome.isEmpty() ? in.BairroCli : in.BairroNome,
                         in.CodIbgeCli,       in.UfCli,
                         SoDigitos(in.CepCli)};
    n.TomadorTelefone = in.Telefone;
    n.TomadorEmail = in.Email.toLower();
    return n;
}

// Copies the columns as they are: the user and both passwords stay in their stored form until
// ConfigNfse decodes them.
TEmpresaNfse EmpresaNfse(const TLeitor& c)
{
    TEmpresaNfse e;
    e.Certificado = c("NFSE_CERTIFICADO");
    e.SenhaCertificado = c("NFSE_CERTIFICADO_SENHA");
    e.Cnpj = c("CNPJ");
    e.Im = c("IM");
    e.RazaoSocial = c("RAZAO_SOCIAL");
    e.Usuario = c("NFSE_USUARIO");
    e.Senha = c("NFSE_SENHA");
    e.CodIbge = c("EMPRESA_CONT_COD_IBGE");
    e.LogoPrefeitura = c("NFSE_LOGOPREFEITURA");
    e.LogoEmpresa = c("NFSE_LOGOEMPRESA");
    e.Prefeitura = c("NFSE_PREFEITURA");
    e.Ambiente = c("NFSE_AMBIENTE");
    e.Uf = c("ESTADO");
    return e;
}

TConfigNfse ConfigDaEmpresa(const TLeitor& empresa, const TProvedor& provedor, const QDate& hoje)
{
    const QString folder = win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfse"));
    const TEmpresaNfse e = EmpresaNfse(empresa);
    const QString ini = win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"));
    QString name;
    try {
        bool ok = false;
        const int city = e.CodIbge.trimmed().toInt(&ok);
        // The lookup is skipped for a missing callback, a zero code or text that is no integer;
        // the name then stays empty, as it does after a failed lookup.
        if (ok && city != 0 && provedor) name = provedor(city, ini);
    } catch (const std::exception&) {
        // No city file or no such city: the component keeps its default schemas.
    }
    // ConfigNfse reads the municipality code from the row again, so a failed provider lookup loses
    // the schema folder but not the code.
    return ConfigNfse(e, folder, ini, win::MapFolder(QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\NFse")), name, hoje);
}

QString RecusaEnvio(const TConfigNfse& config, const TProvedor& provedor)
{
    // Adds the full stop and the closing sentence, so reasons are passed in without final
    // punctuation.
    auto recusa = [](const QString& motivo) {
        return QStringLiteral("Esta instalação ainda não pode enviar NFS-e: ") + motivo +
               QStringLiteral(".\nNenhuma NFS-e foi enviada e nenhum número de RPS foi usado.");
    };
    // The path is resolved before the test because the refusal also shows it to the user.
    const QString cidades = win::ResolveCase(QDir(config.PathIni).filePath(QStringLiteral("Cidades.ini")));
    if (config.PathIni.trimmed().isEmpty() || !QFileInfo(cidades).isFile())
        return recusa(QStringLiteral("falta o arquivo dos provedores (") + cidades + QLatin1Char(')'));
    // Without a lookup or a municipality code, the presence of the city file alone decides.
    if (!provedor || config.CodigoMunicipio == 0) return QString();
    try {
        if (provedor(config.CodigoMunicipio, config.PathIni).trimmed().isEmpty())
            return recusa(QStringLiteral("o município %1 não tem provedor no arquivo dos provedores")
                              .arg(config.CodigoMunicipio));
    } catch (const std::exception& e) {
        // A lookup that throws becomes a refusal with the exception's own text, so the caller can
        // show why before any RPS number is used.
        return recusa(QString::fromUtf8(e.what()));
    }
    return QString();
}

TNfse NfseDaDescricao(int rps, const QDateTime& agora, bool producao, const TLeitor& empresa, const TLeitor& cliente,
                      const TDescricaoNfse& d, const QString& aliquota)
{
    TEntradaNfse in;
    in.Rps = rps;
    in.Agora = agora;
    in.Producao = producao;
    // The two calls fill separate fields of the same input, so their order does not matter; the
    // e-mail and the description come from the dialog, not from the rows.
    Prestador(in, empresa);
    Tomador(in, cliente);
    in.Email = d.Email;
    in.Discriminacao = d.Servico;
    const rtl::Currency value = rtl::StrToCurrDef(CaracteresNumericos(d.Valor), rtl::Currency());
    // The dialog's withholding mark counts only when the type is exactly "JURÍDICA", accent
    // included; for other takers it is ignored and the provider owes the tax.
    in.Valores = Valores(value, aliquota, cliente("TIPO_CLIENTE") == QStringLiteral("JURÍDICA") && d.IssRetido);
    return MontaNfse(in);
}

void Prestador(TEntradaNfse& in, const TLeitor& e)
{
    in.Crt = e("CRT");
    in.CrtEsp = e("CRT_ESP");
    in.CodServico = e("NFSE_CODSERVICO1");
    in.Cnae = e("CNAE_FISCAL_CODIGO");
    in.CodIbge = e("EMPRESA_CONT_COD_IBGE");
    in.Cnpj = e("CNPJ");
    in.Im = e("IM");
    in.RazaoSocial = e("RAZAO_SOCIAL");
    in.Fantasia = e("FANTASIA");
    in.Endereco = e("ENDERECO");
    in.Nr = e("NR");
    in.Bairro = e("BAIRRO");
    in.Cep = e("CEP");
    in.Estado = e("ESTADO");
}

void Tomador(TEntradaNfse& in, const TLeitor& c)
{
    in.CpfCnpj = c("CPF_CNPJ");
    in.RgIe = c("RG_IE");
    in.Nome = c("NOME_RAZAO");
    in.EnderecoCli = c("ENDERECO_RESIDENCIAL");
    in.NrCli = c("NR_RESIDENCIAL");
    in.Referencia = c("REFERENCIA_RESIDENCIAL");
    // Both forms of the neighbourhood are carried along; MontaNfse chooses between them.
    in.BairroCli = c("BAIRRO_RESIDENCIAL");
    in.BairroNome = c("BAIRRO_NOME");
    in.CepCli = c("CEP_RESIDENCIAL");
    in.CodIbgeCli = c("COD_IBGE");
    in.UfCli = c("UF");
    in.Telefone = c("TELEFONE_RESIDENCIAL");
}

TFaltaTomador FaltaTomador(const TLeitor& c)
{
    const QString doc = c("CPF_CNPJ");
    // An empty document also fails this test, and the text then asks for it instead of calling it
    // invalid. A type other than "FÍSICA", even an empty one, gets the CNPJ wording.
    if (!CpfCnpjValido(doc)) {
        const bool person = c("TIPO_CLIENTE") == QStringLiteral("FÍSICA");
        return {person ? (doc.isEmpty() ? QStringLiteral("Favor preencher o CPF!")
                                        : QStringLiteral("Cliente com CPF inválido!"))
                       : (doc.isEmpty() ? QStringLiteral("Favor preencher o CNPJ!")
                                        : QStringLiteral("Fornecedor com CNPJ inválido!")),
                TFaltaCampo::Documento};
    }
    // Counted after punctuation is removed, so "12345-678" has its 8 digits.
    if (SoDigitos(c("CEP_RESIDENCIAL")).size() < 8) return {QStringLiteral("Favor preencher o cep!"), TFaltaCampo::Cep};
    if (c("ENDERECO_RESIDENCIAL").isEmpty())
        return {QStringLiteral("Favor preencher o endereço!"), TFaltaCampo::Endereco};
    // Either a typed neighbourhood or a registered code is enough; the code "0" counts as none.
    const QString bairro = c("BAIRRO_CODIGO");
    if (c("BAIRRO_RESIDENCIAL").isEmpty() && (bairro.isEmpty() || bairro == QLatin1String("0")))
        return {QStringLiteral("Favor preencher o bairro!"), TFaltaCampo::Bairro};
    return {};
}

TFaltaTomador FaltaParaNfse(const TLeitor& cliente, const TLeitor& empresa)
{
    // The taker's lack comes first, since it names a field to fill.
    if (TFaltaTomador missing = FaltaTomador(cliente); missing.Campo != TFaltaCampo::Nenhum) return missing;
    // This notice carries Nenhum as its field, just like the success result, so callers must test
    // the text, not the field, to know whether to stop.
    if (empresa("EMPRESA_CONT_COD_IBGE").isEmpty())
        return {QStringLiteral("Favor informar o município do contador no cadastro de empresa!"), TFaltaCampo::Nenhum};
    return {};
}

} // namespace NfseSettings
