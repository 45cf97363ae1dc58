/*
 * Issues, undoes and records by hand the NFS-e of RECEBER instalments, and splits a fixed
 * waste-transport amount out of them into a carrier row. EmiteNfse has GerarNFSe check the taker,
 * ask the user and build the document, then advances the RPS counter, sends and stores the result.
 * Dialog, sending and cancelling are reached through SalesScreens::NfseService(), so they must be
 * registered first. Split rows and their carrier share one key, in ID_RESIDUO on the former and
 * RESIDUO on the latter, which the undo follows. Rows change through MoneyRows, and each change is
 * followed by Replica.
 */
#include "finance/receivables/ReceberNfseRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/EmpresaRps.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReceberRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace ReceberNfse {

using CaixaRules::Money;
using CaixaRules::When;

const char* const kDesfeitaEmitida = "Desfeita com sucesso.\rFavor cancelar a nota manualmente no site da prefeitura!";
// Raised by DesfazValorResiduo when a row of the split is settled. It is narrow UTF-8 text, hence
// the fromUtf8 there.
const char* const kResiduoRecebido = "Existem parcelas recebidas neste lançamento! Desfaça os recebimentos antes.";

namespace {

// The replication log, when the rows were written through the station's own connection.
void Replica(TDatabase& db, const QString& kind, int code)
{
    // Compares the connection object itself, so a second connection to the same database logs
    // nothing. The kinds used here are I, U and D, for a row inserted, updated or deleted.
    if (dadosF && dadosF->Dados == &db)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("RECEBER"), kind, code, QStringLiteral("REC_CODIGO"));
}

// Trimming makes a column of blanks count as empty, which the isEmpty checks on taker and company
// rely on.
QString Text(TQuery& q, const char* name) { return q.FieldByName(QLatin1String(name))->AsString().trimmed(); }

} // namespace

// ---- The taker ------------------------------------------------------------------------------

TFalhaTomador ValidaTomador(const TTomador& t)
{
    // Checks run in a fixed order and stop at the first failure, so the user is sent to one field
    // at a time. An empty result, with Campo at Nenhum, means the taker passed.
    if (!FuncoesU::IsValidCpfCnpj(t.CpfCnpj)) {
        // Only the exact text "FÍSICA" is a person. Anything else, an empty type included, gets
        // the CNPJ wording.
        const bool pessoa = t.TipoCliente == QStringLiteral("FÍSICA");
        const bool vazio = t.CpfCnpj.trimmed().isEmpty();
        return {TCampoTomador::Documento, pessoa ? (vazio ? QStringLiteral("Favor preencher o CPF!")
                                                          : QStringLiteral("Cliente com CPF inválido!"))
                                                 : (vazio ? QStringLiteral("Favor preencher o CNPJ!")
                                                          : QStringLiteral("Fornecedor com CNPJ inválido!"))};
    }
    // Counts digits only: "01310-100" has eight and passes, "1310-100" has seven and fails.
    if (FuncoesU::OnlyDigits(t.Cep).size() < 8) return {TCampoTomador::Cep, QStringLiteral("Favor preencher o cep!")};
    if (t.Endereco.isEmpty()) return {TCampoTomador::Endereco, QStringLiteral("Favor preencher o endereço!")};
    // A client linked to a registered district passes even with the text column empty.
    if (t.Bairro.isEmpty() && !t.BairroCadastrado)
        return {TCampoTomador::Bairro, QStringLiteral("Favor preencher o bairro!")};
    return {};
}

TTomador LeTomador(TDatabase& db, int codCliente)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT C.COD_CLIENTE, C.CPF_CNPJ, C.TIPO_CLIENTE, C.CEP_RESIDENCIAL, C.NOME_RAZAO, C.ENDERECO_RESIDENCIAL, "
        "C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, C.COD_IBGE, C.TELEFONE_RESIDENCIAL, "
        "C.EMAIL, "
        "E.UF, B.BAIRRO_CODIGO AS BAIRRO_JUNTO FROM CLIENTES C LEFT JOIN ESTADOS E ON (E.COD_ESTADO = C.COD_ESTADO) "
        "LEFT JOIN CAD_BAIRRO B ON (B.BAIRRO_CODIGO = C.BAIRRO_CODIGO) WHERE C.COD_CLIENTE = :pCliente"));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(codCliente);
    q.Open();
    TTomador t;
    // An unknown client gives an empty taker, which ValidaTomador then refuses at the document
    // field.
    if (q.IsEmpty()) return t;
    t.CodCliente = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    t.CpfCnpj = Text(q, "CPF_CNPJ");
    t.TipoCliente = Text(q, "TIPO_CLIENTE");
    t.Cep = Text(q, "CEP_RESIDENCIAL");
    t.Nome = Text(q, "NOME_RAZAO");
    t.Endereco = Text(q, "ENDERECO_RESIDENCIAL");
    t.Numero = Text(q, "NR_RESIDENCIAL");
    t.Referencia = Text(q, "REFERENCIA_RESIDENCIAL");
    t.Bairro = Text(q, "BAIRRO_RESIDENCIAL");
    t.CodIbge = Text(q, "COD_IBGE");
    t.Telefone = Text(q, "TELEFONE_RESIDENCIAL");
    t.Email = Text(q, "EMAIL");
    t.Uf = Text(q, "UF");
    // The alias comes from the left join, so it is null both when the client has no district code
    // and when that code matches no CAD_BAIRRO row.
    t.BairroCadastrado = !q.FieldByName(QStringLiteral("BAIRRO_JUNTO"))->IsNull();
    return t;
}

// ---- The document ---------------------------------------------------------------------------

TEmpresaNfse LeEmpresa(TDatabase& db, int codEmpresa)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT CRT, CRT_ESP, NFSE_CODSERVICO1, CNAE_FISCAL_CODIGO, EMPRESA_CONT_COD_IBGE, CNPJ, IM, "
        "RAZAO_SOCIAL, NFSE_ALIQUOTA, ESTADO, EMPRESA_COD_CONSUMIDOR FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"));
    q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(codEmpresa);
    q.Open();
    TEmpresaNfse e;
    // A missing company gives empty fields. GerarNFSe then stops at the empty CodIbge, if the
    // taker passed.
    if (q.IsEmpty()) return e;
    // CRT and CRT_ESP are taken as stored, without the trimming the other columns get.
    e.Crt = q.FieldByName(QStringLiteral("CRT"))->AsString();
    e.CrtEsp = q.FieldByName(QStringLiteral("CRT_ESP"))->AsString();
    e.CodServico = Text(q, "NFSE_CODSERVICO1");
    e.Cnae = Text(q, "CNAE_FISCAL_CODIGO");
    e.CodIbge = Text(q, "EMPRESA_CONT_COD_IBGE");
    e.Cnpj = Text(q, "CNPJ");
    e.Im = Text(q, "IM");
    e.RazaoSocial = Text(q, "RAZAO_SOCIAL");
    e.Aliquota = Text(q, "NFSE_ALIQUOTA");
    e.Estado = Text(q, "ESTADO");
    e.Consumidor = Text(q, "EMPRESA_COD_CONSUMIDOR");
    return e;
}

// Copies company, taker and the user's entries into the input of NfseSettings::MontaNfse, then
// overrides some fields of its result. The e-mail is the argument, not the one in the client's
// record.
NfseSettings::TNfse MontaNfse(int rps, const QDateTime& agora, bool producao, const TEmpresaNfse& e, const TTomador& t,
                              const QString& discriminacao, rtl::Currency valor, bool issRetido, const QString& email)
{
    NfseSettings::TEntradaNfse in;
    in.Rps = rps;
    in.Agora = agora;
    in.Producao = producao;
    in.Crt = e.Crt;
    in.CrtEsp = e.CrtEsp;
    in.CodServico = e.CodServico;
    in.Cnae = e.Cnae;
    in.CodIbge = e.CodIbge;
    in.Cnpj = e.Cnpj;
    in.Im = e.Im;
    in.RazaoSocial = e.RazaoSocial;
    in.Estado = e.Estado;
    in.CpfCnpj = t.CpfCnpj;
    in.Nome = t.Nome;
    in.EnderecoCli = t.Endereco;
    in.NrCli = t.Numero;
    in.Referencia = t.Referencia;
    in.BairroCli = t.Bairro;
    in.CepCli = t.Cep;
    in.CodIbgeCli = t.CodIbge;
    in.UfCli = t.Uf;
    in.Telefone = t.Telefone;
    in.Email = email;
    in.Discriminacao = discriminacao;
    in.Valores = NfseSettings::Valores(valor, e.Aliquota, issRetido);
    // The ISS of the base is told whether the taker withholds it or not.
    in.Valores.ValorIss = issRetido ? in.Valores.ValorIssRetido : in.Valores.ValorIss;
    NfseSettings::TNfse n = NfseSettings::MontaNfse(in);
    // These assignments must follow the call above, since they replace what it put into the
    // document.
    n.Serie = QStringLiteral("30");
    n.TomadorEndereco.Numero = t.Numero; // as stored
    n.TomadorEndereco.Bairro = t.Bairro;
    n.TomadorIe.clear();
    return n;
}

// Takes the NFS-e number from nine characters of the file name, starting at the seventh.
// "202407000000123-nfse.xml" yields "000000123", so 123. "12345678.xml" yields "78.xml", which is
// not all digits, so 0. A name of six characters or fewer also gives 0, which callers read as no
// number.
qint64 NumeroDoArquivo(const QString& caminho)
{
    QString nome = caminho;
    // Stored names may carry Windows separators, which QFileInfo does not split on other
    // platforms, so the whole path would pass for the file name.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = QFileInfo(nome).fileName();
    const QString digitos = nome.mid(6, 9);
    if (digitos.isEmpty() || FuncoesU::OnlyDigits(digitos) != digitos) return 0;
    return digitos.toLongLong();
}

// Prefers the number the provider returned and falls back to the file name when that is empty,
// zero or not made of digits alone. "+12" parses as 12 but fails the digit comparison, so the file
// name decides.
qint64 NumeroNfse(const SalesScreens::TNfseEnviada& enviada)
{
    const QString numero = enviada.Numero.trimmed();
    bool ok = false;
    const qint64 n = numero.toLongLong(&ok);
    return ok && n > 0 && FuncoesU::OnlyDigits(numero) == numero ? n : NumeroDoArquivo(enviada.Arquivo);
}

// A recorded NFS-e number wins over the ordinary invoice text. A null or invalid variant means
// none is recorded.
QString TextoNf(const QVariant& nfseNr, const QString& nf)
{
    return nfseNr.isNull() || !nfseNr.isValid() ? nf : QString::number(nfseNr.toLongLong());
}

NfseSettings::TConfigNfse ConfigNFSE(TDatabase& db, int codEmpresa, const QDate& hoje)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT NFSE_CERTIFICADO, NFSE_CERTIFICADO_SENHA, CNPJ, IM, RAZAO_SOCIAL, NFSE_USUARIO, "
                       "NFSE_SENHA, EMPRESA_CONT_COD_IBGE, "
                       "NFSE_LOGOPREFEITURA, NFSE_LOGOEMPRESA, NFSE_PREFEITURA, NFSE_AMBIENTE, ESTADO FROM EMPRESA "
                       "WHERE COD_EMPRESA = :pEmpresa"));
    q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(codEmpresa);
    q.Open();
    NfseSettings::TEmpresaNfse e;
    // Without a company row the settings stay empty, and the configuration is still built from the
    // folders.
    if (!q.IsEmpty()) {
        e.Certificado = Text(q, "NFSE_CERTIFICADO");
        e.SenhaCertificado = Text(q, "NFSE_CERTIFICADO_SENHA");
        e.Cnpj = Text(q, "CNPJ");
        e.Im = Text(q, "IM");
        e.RazaoSocial = Text(q, "RAZAO_SOCIAL");
        e.Usuario = Text(q, "NFSE_USUARIO");
        e.Senha = Text(q, "NFSE_SENHA");
        e.CodIbge = Text(q, "EMPRESA_CONT_COD_IBGE");
        e.LogoPrefeitura = Text(q, "NFSE_LOGOPREFEITURA");
        e.LogoEmpresa = Text(q, "NFSE_LOGOEMPRESA");
        e.Prefeitura = Text(q, "NFSE_PREFEITURA");
        e.Ambiente = Text(q, "NFSE_AMBIENTE");
        e.Uf = Text(q, "ESTADO");
    }
    q.Close();
    const QString pasta = win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfse"));
    const QString ini = win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"), false);
    QString provedor;
    try {
        bool ok = false;
        // An empty or non-numeric city code leaves ok false, so no provider is looked up. The same
        // holds while no Provedor is registered.
        const int cidade = e.CodIbge.toInt(&ok);
        if (ok && cidade != 0 && SalesScreens::NfseService().Provedor)
            provedor = SalesScreens::NfseService().Provedor(cidade, ini);
    } catch (const std::exception&) {
        // No city file or no such city: the component keeps its default schemas.
    }
    return NfseSettings::ConfigNfse(
        e, pasta, ini, win::MapFolder(QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\NFse"), false), provedor, hoje);
}

// ---- The issue ------------------------------------------------------------------------------

QString TextoStatus(TStatusNfse s)
{
    switch (s) {
    case TStatusNfse::Enviando: return QStringLiteral("Enviando dados da NFSe...");
    case TStatusNfse::Consultando: return QStringLiteral("Consultando...");
    case TStatusNfse::Cancelando: return QStringLiteral("Enviando cancelamento de NFSe...");
    case TStatusNfse::Email: return QStringLiteral("Enviando Email...");
    // Idle has no text, so the caller gets an empty string and can clear its display. With no
    // default label, compilers that check enum switches can point out a state added later.
    case TStatusNfse::Ocioso: break;
    }
    return QString();
}

// Shows a state for as long as the object lives. An empty callback is allowed and shows nothing.
TStatusDurante::TStatusDurante(TMostraStatus mostra, TStatusNfse s) : mostra_(std::move(mostra))
{
    if (mostra_) mostra_(s);
}

TStatusDurante::~TStatusDurante()
{
    // Runs on an exception too, so a failed send returns the display to idle before the handler
    // shows its message.
    if (mostra_) mostra_(TStatusNfse::Ocioso);
}

namespace {

// The document of the instalment, or nothing when a check or the user stopped it.
std::optional<NfseSettings::TNfse> GerarNFSe(TDatabase& db, int rps, const TEmpresaNfse& e, const TParcelaNfse& p,
                                             const NfseSettings::TConfigNfse& config, const rtl::TDateTime& agora,
                                             const TDialogos& dlg, QString& email)
{
    // The taker is read afresh from the database at each issue, so corrections made after an
    // earlier refusal count on the next try.
    const TTomador t = LeTomador(db, p.CodCliente);
    const TFalhaTomador falha = ValidaTomador(t);
    if (falha.Campo != TCampoTomador::Nenhum) {
        dlg.Aviso(falha.Mensagem);
        // The message comes first, then the client's record opens at the field that failed.
        dlg.AbreCliente(p.CodCliente, falha.Campo);
        return std::nullopt;
    }
    if (e.CodIbge.isEmpty()) {
        dlg.Aviso(QStringLiteral("Favor informar o município do contador no cadastro de empresa!"));
        return std::nullopt;
    }
    SalesScreens::TNfseDescricao d;
    d.TipoCliente = t.TipoCliente;
    d.CpfCnpj = t.CpfCnpj;
    d.Servico = p.Descricao;
    d.Valor = rtl::FormatCurr(QStringLiteral("######0.00"), p.VlDivida);
    d.Email = p.Email.toLower();
    // The dialog edits d in place. Service text, value, e-mail, withholding and Confirmado are all
    // read back from it below.
    SalesScreens::NfseService().Descricao(d);
    // Handed out before the confirmation is tested, so the caller's e-mail is filled even when the
    // user backs out.
    email = d.Email.toLower();
    if (!d.Confirmado) return std::nullopt;
    if (e.Aliquota.isEmpty()) {
        dlg.Aviso(QStringLiteral("Favor informar a alíquota nas configurações da NFSE!"));
        return std::nullopt;
    }
    // The value is the one left in the dialog, not the instalment's VlDivida. Text that does not
    // parse becomes zero instead of raising.
    const rtl::Currency valor = rtl::StrToCurrDef(FuncoesU::NumericChars(d.Valor), rtl::Currency());
    return MontaNfse(rps, rtl::DateTimeToQDateTime(agora), config.Ambiente == NfseSettings::TAmbiente::Producao, e, t,
                     d.Servico, valor, d.IssRetido, email);
}

} // namespace

// Issues the NFS-e of one instalment. Exceptions from inside the try are shown through dlg and do
// not reach the caller, who tells success by Emitida alone.
TEmissao EmiteNfse(TDatabase& db, int codEmpresa, const TParcelaNfse& p, int selecionadas,
                   const NfseSettings::TConfigNfse& config, const rtl::TDateTime& agora, const TDialogos& dlg)
{
    TEmissao out;
    if (selecionadas >= 2) {
        dlg.Aviso(QStringLiteral("Favor selecionar somente 1 registro!"));
        return out;
    }
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    // Without a registered dialog and sender there is nothing to run, so the result comes back
    // empty and no message is shown.
    if (!s.Descricao || !s.Envia) return out;
    try {
        const TEmpresaNfse e = LeEmpresa(db, codEmpresa);
        // Codes are compared as text. An empty Consumidor means no consumer client is set, and the
        // check is passed over.
        if (!e.Consumidor.isEmpty() && QString::number(p.CodCliente) == e.Consumidor) {
            dlg.Aviso(QStringLiteral("Não é possível fazer nf-e para consumidor!"));
            return out;
        }
        // The number shown while filling; the counter moves only once the document is ready.
        const int proposto =
            db.QueryValue(QStringLiteral("SELECT NFSE_RPS FROM EMPRESA WHERE COD_EMPRESA = ?"), {codEmpresa}).toInt() +
            1;
        std::optional<NfseSettings::TNfse> nfse = GerarNFSe(db, proposto, e, p, config, agora, dlg, out.Email);
        if (!nfse) return out;
        // A failed send still uses its number: it may stand in the provider's RPS log.
        nfse->Numero = QString::number(EmpresaRps::AvancaRps(db, codEmpresa));
        out.Nfse = *nfse;
        {
            const TStatusDurante status(dlg.Status, TStatusNfse::Enviando);
            out.Enviada = s.Envia(*nfse, config);
        }
        const qint64 numero = NumeroNfse(out.Enviada);
        TTransactionGuard guard(&db, QStringLiteral("NFS-e da parcela"));
        MoneyRows::TColumns sent;
        // With no usable number the column is set to a null of integer type instead of 0, so
        // TextoNf goes on showing the ordinary invoice text. The row is still marked as sent.
        sent.Set("NFSE_NR", numero > 0 ? QVariant(numero) : QVariant(QMetaType(QMetaType::LongLong)));
        sent.Set("NFSE_PROTOCOLO", out.Enviada.Protocolo)
            .Set("NFSE_TRANSMITIDA", QStringLiteral("SIM"))
            .Set("NFSE_CAMINHO", out.Enviada.Arquivo);
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, p.RecCodigo}, sent);
        Replica(db, QStringLiteral("U"), p.RecCodigo);
        guard.Commit();
        // Set only after the commit. If the row update fails after the send, Emitida stays false
        // although Enviada is already filled.
        out.Emitida = true;
    } catch (const std::exception& ex) {
        const QString text = NfseSettings::SemCredenciais(QString::fromUtf8(ex.what()), config);
        // A refusal over the postal code opens the client at that field in place of an error box.
        // The match is on exact capitals in the message.
        if (text.contains(QStringLiteral("CORRESPONDE AO CEP INFORMADO")))
            dlg.AbreCliente(p.CodCliente, TCampoTomador::Cep);
        else dlg.Erro(text);
    }
    return out;
}

// Clears the NFS-e columns of an issued instalment, cancelling at the provider first when asked.
// With cancelar false only the row changes.
void DesfazNfseEmitida(TDatabase& db, int recCodigo, bool cancelar, const NfseSettings::TConfigNfse& config)
{
    if (cancelar) {
        const QString arquivo =
            db.QueryValue(QStringLiteral("SELECT NFSE_CAMINHO FROM RECEBER WHERE REC_CODIGO = ?"), {recCodigo})
                .toString();
        // Comes before the transaction, so a refused cancellation raises with the row untouched
        // and its file path still there for another try. Cancela must be registered.
        SalesScreens::NfseService().Cancela(arquivo, config);
    }
    TTransactionGuard guard(&db, QStringLiteral("desfazer NFS-e da parcela"));
    // NFSE_CAMINHO goes too, so the path needed for a cancellation has to be read before this.
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, recCodigo},
                      MoneyRows::TColumns()
                          .Set("NFSE_NR", QVariant())
                          .Set("NFSE_PROTOCOLO", QVariant())
                          .Set("NFSE_TRANSMITIDA", QVariant())
                          .Set("NFSE_CAMINHO", QVariant()));
    Replica(db, QStringLiteral("U"), recCodigo);
    guard.Commit();
}

// ---- Invoices recorded by hand --------------------------------------------------------------

QString ValidaInformada(const QString& dataTexto, qint64 numero, rtl::Currency valor)
{
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(dataTexto.trimmed(), d)) return QStringLiteral("Data Inválida!");
    if (numero <= 0) return QStringLiteral("Informar o número da nota!");
    // Zero is refused as well as negative values.
    if (valor <= rtl::Currency()) return QStringLiteral("Informar o valor da nota!");
    return {};
}

// Writes one hand-entered invoice on all the given rows in a single transaction. The value is
// repeated, not shared out: rows 10 and 11 with a note of 300 each get NFSE_VALOR 300.
void InformaNfse(TDatabase& db, const QList<int>& recCodigos, qint64 numero, rtl::Currency valor, rtl::TDateTime data)
{
    TTransactionGuard guard(&db, QStringLiteral("informar NFS-e"));
    for (int code : recCodigos) {
        MoneyRows::Change(
            db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code},
            MoneyRows::TColumns().Set("NFSE_NR", numero).Set("NFSE_VALOR", Money(valor)).Set("NFSE_DATA", When(data)));
        Replica(db, QStringLiteral("U"), code);
    }
    guard.Commit();
}

void DesfazNfseInformada(TDatabase& db, const QList<int>& recCodigos)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer NFS-e informada"));
    for (int code : recCodigos) {
        // Clears just the three columns InformaNfse sets. Protocol, sent mark and file path belong
        // to issued invoices and are cleared by DesfazNfseEmitida.
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code},
                          MoneyRows::TColumns()
                              .Set("NFSE_NR", QVariant())
                              .Set("NFSE_VALOR", QVariant())
                              .Set("NFSE_DATA", QVariant()));
        Replica(db, QStringLiteral("U"), code);
    }
    guard.Commit();
}

// ---- The waste-transport split --------------------------------------------------------------

namespace {
void SeparaResiduo(TDatabase& db, const QList<int>& recCodigos, int codDepartamento, rtl::TDateTime agora,
                   const std::function<void()>& antesDaCarregadora, TSeparacao& out);
} // namespace

// Takes kResiduo out of each open, unsplit instalment and gathers the sum in one new carrier
// instalment. Run again on the same rows, it changes nothing and returns Separadas at 0.
TSeparacao TiraValorResiduo(TDatabase& db, const QList<int>& recCodigos, int codDepartamento, rtl::TDateTime agora,
                            const std::function<void()>& antesDaCarregadora)
{
    TSeparacao out;
    // A second station splitting the same rows waits for this one and then runs again, finding
    // them split.
    data::RunWithLockRetry(db, QStringLiteral("separar transporte de resíduo"),
                           data::BusyMessage(QStringLiteral("A parcela")), [&] {
                               // The body may run more than once, so counts from an abandoned
                               // attempt are thrown away first.
                               out = {};
                               SeparaResiduo(db, recCodigos, codDepartamento, agora, antesDaCarregadora, out);
                           });
    return out;
}

namespace {

// With kResiduo at the 15,00 named in the description, rows 101 and 102 owing 100 and 40 end at 85
// and 25, each with 15 more discount and ID_RESIDUO 101. The carrier is worth 30 and holds RESIDUO
// 101.
void SeparaResiduo(TDatabase& db, const QList<int>& recCodigos, int codDepartamento, rtl::TDateTime agora,
                   const std::function<void()>& antesDaCarregadora, TSeparacao& out)
{
    int primeira = 0;
    QVariant cliente;
    for (int code : recCodigos) {
        // Read under a lock: a second station splitting the same rows waits and then finds them split.
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT COD_CLIENTE, VL_RECEBER, BO_RECEBIDA, ID_RESIDUO, RESIDUO, USUARIO_EXCLUIU FROM RECEBER "
            "WHERE REC_CODIGO = :pCodigo WITH LOCK"));
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
        q.Open();
        if (q.IsEmpty()) continue;
        cliente = q.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
        const bool aberta = q.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() != QLatin1String("S") &&
                            q.FieldByName(QStringLiteral("USUARIO_EXCLUIU"))->IsNull();
        // Either column marks a row as part of a split: ID_RESIDUO on a split instalment, RESIDUO
        // on a carrier. A carrier is therefore never split itself.
        const bool separada = !q.FieldByName(QStringLiteral("ID_RESIDUO"))->IsNull() ||
                              !q.FieldByName(QStringLiteral("RESIDUO"))->IsNull();
        const rtl::Currency receber(q.FieldByName(QStringLiteral("VL_RECEBER"))->AsFloat());
        q.Close();
        // An instalment of exactly kResiduo still qualifies and ends at zero. A smaller one is
        // left alone, so the amount cannot turn negative.
        if (!aberta || separada || receber < kResiduo) continue;
        // The key is the first row that qualified, not the first of the list. If 100 is already
        // settled, then 101 and 102 are tied by 101.
        if (primeira == 0) primeira = code;
        MoneyRows::TColumns split;
        split.Add("VL_RECEBER", -kResiduo);
        split.Set("NFSE_VALOR", Money(kResiduo));
        split.AddFromZero("VL_DESCONTO", kResiduo);
        split.Set("ID_RESIDUO", primeira);
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code}, split);
        Replica(db, QStringLiteral("U"), code);
        out.Total += kResiduo;
        ++out.Separadas;
    }
    // No carrier is made for an empty split, and the callback below does not run.
    if (out.Separadas == 0) return;
    // Runs after the rows are reduced and before the carrier exists. A rerun of the body calls it
    // again, so it must bear being repeated.
    if (antesDaCarregadora) antesDaCarregadora();
    // Generators stand outside transactions in Firebird, so an abandoned attempt leaves a gap in
    // the keys.
    const int key = ReceberRules::NextKey(db, QStringLiteral("GEN_RECEBER_ID"));
    const QString descricao =
        QString::number(out.Separadas) + QStringLiteral(" SERVIÇO DE TRANSPORTE DE RESÍDUO R$ 15,00 CADA");
    MoneyRows::TReceivable carrier;
    carrier.Key = key;
    carrier.More.Set("COD_CLIENTE", cliente);
    carrier.Parcela = 1;
    carrier.More.Set("SUBPARCELA", 1);
    carrier.Vencimento = agora;
    carrier.Venda = agora;
    carrier.Valor = out.Total;
    carrier.More.Set("VL_RECEBER", Money(out.Total));
    carrier.Descricao = descricao;
    // The carrier holds the shared key here and leaves ID_RESIDUO unset. DesfazValorResiduo tells
    // carrier and split rows apart by this column.
    carrier.More.Set("RESIDUO", primeira);
    carrier.Recebida = QStringLiteral("N");
    // Stored as 0 rather than null, because SQL arithmetic with a null gives null.
    for (const char* zero :
         {"VL_DESCONTO", "VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_REC_DEPOSITO",
          "VL_CARTAO_CREDITO", "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO"})
        carrier.More.Set(zero, 0);
    carrier.More.Set("COD_DEPARTAMENTO", codDepartamento);
    carrier.Setor = -14;
    MoneyRows::AddReceivable(db, carrier);
    Replica(db, QStringLiteral("I"), key);
    out.Carregadora = key;
}

} // namespace

// Undoes a whole split from any one of its rows, whether a split instalment or the carrier. A row
// outside any split gives NadaADesfazer.
TDesfazResiduo DesfazValorResiduo(TDatabase& db, int recCodigo)
{
    TDesfazResiduo out = TDesfazResiduo::NadaADesfazer;
    data::RunWithLockRetry(
        db, QStringLiteral("desfazer transporte de resíduo"), data::BusyMessage(QStringLiteral("A parcela")), [&] {
            out = TDesfazResiduo::NadaADesfazer;
            TQuery q(&db);
            q.SQL.SetText(
                QStringLiteral("SELECT COALESCE(RESIDUO, ID_RESIDUO) FROM RECEBER WHERE REC_CODIGO = :pCodigo"));
            q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(recCodigo);
            q.Open();
            const int key = q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
            q.Close();
            if (key <= 0) return;
            // Lock the rows of the split and refuse when any was settled since.
            TQuery rows(&db);
            rows.SQL.SetText(
                QStringLiteral("SELECT REC_CODIGO, BO_RECEBIDA, RESIDUO FROM RECEBER WHERE ID_RESIDUO = :pChave OR "
                               "RESIDUO = :pChave WITH LOCK"));
            rows.ParamByName(QStringLiteral("pChave")).SetAsInteger(key);
            rows.Open();
            QList<int> separadas, carregadoras;
            // The whole group is read before any row changes, so one settled instalment stops the
            // undo with nothing altered yet. WITH LOCK locks rows as they are fetched, and going
            // on to the end covers them all.
            for (; !rows.Eof(); rows.Next()) {
                if (rows.Fields(1)->AsString() == QLatin1String("S"))
                    throw rtl::Exception(QString::fromUtf8(kResiduoRecebido));
                (rows.Fields(2)->IsNull() ? separadas : carregadoras) << rows.Fields(0)->AsInteger();
            }
            rows.Close();
            for (int code : separadas) {
                MoneyRows::TColumns back;
                // With the key cleared the instalment counts as unsplit and can be split again by
                // TiraValorResiduo.
                back.Set("ID_RESIDUO", QVariant());
                back.Add("VL_RECEBER", kResiduo);
                back.AddFromZero("VL_DESCONTO", -kResiduo);
                MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code}, back);
                Replica(db, QStringLiteral("U"), code);
            }
            for (int code : carregadoras) {
                MoneyRows::DeleteResidueInstalment(db, code);
                Replica(db, QStringLiteral("D"), code);
            }
            // Reached only when every row was handled. A rerun starts again from NadaADesfazer.
            out = TDesfazResiduo::Desfeita;
        });
    return out;
}

} // namespace ReceberNfse
