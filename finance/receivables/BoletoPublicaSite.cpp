/*
 * Reaches the boleto site by two channels: SQL on the MySQL connection for customers and boleto
 * rows, and FTP for the PDFs. LoadSiteAccount reads the FTP account from the settings; TSiteRemoto
 * keeps its own copy of it, but only a reference to the connection, which must outlive the object.
 * Each SQL method opens a TSessao first, while Upload and DeleteFile use the account alone. Boleto
 * rows are found by receber_id, the instalment's code.
 */
#include "finance/receivables/BoletoPublicaSite.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"

#include <utility>

namespace BoletoPublica {

TContaSite LoadSiteAccount()
{
    const QString secao = QStringLiteral("BoletoSite");
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    auto text = [&](const char* key) { return ini.ReadString(secao, QString::fromLatin1(key), QString()).trimmed(); };
    TContaSite c;
    c.Host = text("Host");
    // A port that is absent or not a number becomes 21.
    c.Port = rtl::StrToIntDef(text("Port"), 21);
    c.User = text("User");
    c.Pasta = text("Pasta");
    if (c.Pasta.isEmpty()) c.Pasta = QStringLiteral("/public_html/boletos");
    // Send appends "/boletos/" to this address, so trailing slashes are cut to avoid a doubled one
    // in the links.
    c.Endereco = text("Endereco");
    while (c.Endereco.endsWith(QLatin1Char('/'))) c.Endereco.chop(1);
    // Read without the trimming the other settings get, since a blank can be part of a password.
    const QString stored = ini.ReadString(secao, QStringLiteral("Pass"), QString());
    c.Password = rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
    // The password to return is already set above, so the result does not depend on this write. An
    // empty entry is not rewritten.
    if (!stored.isEmpty() && !rvd::IsEncryptedSecret(stored)) {
        try {
            ini.WriteString(secao, QStringLiteral("Pass"), rvd::EncryptSecret(stored));
        } catch (const rtl::Exception&) {
            // A read-only settings file keeps its clear line; the upload still works.
        }
    }
    return c;
}

namespace {

// Opens the connection for one operation and closes it after, whatever happens.
class TSessao {
public:
    explicit TSessao(TZConnection& c) : c_(c)
    {
        if (!c_.Connected()) c_.Connect();
    }
    // Closes the connection even when it was already open before the operation, so a caller cannot
    // count on it staying open.
    ~TSessao() { c_.Disconnect(); }
    TSessao(const TSessao&) = delete;
    TSessao& operator=(const TSessao&) = delete;

private:
    TZConnection& c_;
};

QString Dia(rtl::TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd"), d); }

// The MySQL layer binds numbers and texts; an amount goes as its decimal text in cents.
void Valor(TZQuery& q, const char* nome, rtl::Currency v)
{
    const qint64 c = rtl::CentsOf(v);
    // The sign is split off because integer division drops it for small amounts: -5 cents gives -5
    // / 100 = 0, yet must read "-0.05". The cents are padded to two digits, so 123405 becomes
    // "1234.05".
    const qint64 a = c < 0 ? -c : c;
    q.ParamByName(QLatin1String(nome))
        .SetAsString(QStringLiteral("%1%2.%3")
                         .arg(c < 0 ? QStringLiteral("-") : QString())
                         .arg(a / 100)
                         .arg(a % 100, 2, 10, QLatin1Char('0')));
}

void Data(TZQuery& q, const char* nome, rtl::TDateTime d)
{
    // A date of 0 means none and is stored as NULL; SendRows passes it for an instalment without a
    // due date.
    if (d == 0) q.ParamByName(QLatin1String(nome)).Clear();
    else q.ParamByName(QLatin1String(nome)).SetAsString(Dia(d));
}

} // namespace

TSiteRemoto::TSiteRemoto(TZConnection& conexao, TContaSite conta) : c_(conexao), conta_(std::move(conta)) {}

std::optional<int> TSiteRemoto::Customer(const QString& documento, const std::optional<QString>& nome)
{
    // Declared before the query because locals are destroyed in reverse order: the query goes
    // first, then the connection closes. The other SQL methods keep this order.
    TSessao s(c_);
    TZQuery q(&c_);
    q.SQL << QStringLiteral("SELECT clientes_id FROM cad_clientes WHERE clientes_cnpj = :pDoc") +
                 (nome ? QStringLiteral(" AND clientes_razao = :pNome") : QString()) + QStringLiteral(" LIMIT 1");
    q.ParamByName(QStringLiteral("pDoc")).SetAsString(documento);
    // Bound under the same condition that put :pNome in the text; the two must change together.
    if (nome) q.ParamByName(QStringLiteral("pNome")).SetAsString(*nome);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.AsInteger(QStringLiteral("clientes_id"));
}

QString TSiteRemoto::Link(int recCodigo)
{
    TSessao s(c_);
    TZQuery q(&c_);
    q.SQL << QStringLiteral("SELECT boletos_link FROM cad_boletos WHERE receber_id = :pRec");
    q.ParamByName(QStringLiteral("pRec")).SetAsInteger(recCodigo);
    q.Open();
    // Remove reads the empty result as "no file to delete".
    return q.IsEmpty() ? QString() : q.AsString(QStringLiteral("boletos_link"));
}

void TSiteRemoto::Insert(const TLinhaSite& l)
{
    TSessao s(c_);
    TZQuery q(&c_);
    q.SQL << QStringLiteral(
        "INSERT INTO cad_boletos (clientes_id, boletos_vcto, boletos_valor, boletos_vlpago, boletos_link, "
        "receber_id, boletos_linhadigitavel) VALUES (:pCliente, :pVcto, :pValor, :pPago, :pLink, :pRec, "
        ":pLinha)");
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(l.Cliente);
    Data(q, "pVcto", l.Vencimento);
    Valor(q, "pValor", l.Valor);
    Valor(q, "pPago", l.Pago);
    q.ParamByName(QStringLiteral("pLink")).SetAsString(l.Link);
    q.ParamByName(QStringLiteral("pRec")).SetAsInteger(l.RecCodigo);
    q.ParamByName(QStringLiteral("pLinha")).SetAsString(l.LinhaDigitavel);
    q.ExecSQL();
}

void TSiteRemoto::Refresh(int recCodigo, rtl::TDateTime vencimento, rtl::Currency valor, rtl::Currency pago)
{
    TSessao s(c_);
    TZQuery q(&c_);
    // Only the due date and the amounts change; the link and the typeable line stay as inserted,
    // so the published PDF remains the same.
    q.SQL << QStringLiteral(
        "UPDATE cad_boletos SET boletos_vcto = :pVcto, boletos_valor = :pValor, boletos_vlpago = :pPago "
        "WHERE receber_id = :pRec");
    Data(q, "pVcto", vencimento);
    Valor(q, "pValor", valor);
    Valor(q, "pPago", pago);
    q.ParamByName(QStringLiteral("pRec")).SetAsInteger(recCodigo);
    q.ExecSQL();
}

void TSiteRemoto::Delete(int recCodigo)
{
    TSessao s(c_);
    TZQuery q(&c_);
    // Deleting a row that does not exist is no error in SQL, so Send can call this after a failed
    // Insert and Remove for an instalment without a remote row.
    q.SQL << QStringLiteral("DELETE FROM cad_boletos WHERE receber_id = :pRec");
    q.ParamByName(QStringLiteral("pRec")).SetAsInteger(recCodigo);
    q.ExecSQL();
}

bool TSiteRemoto::Upload(const QString& localFile, const QString& remoteName)
{
    // The file lands in Pasta, while Send builds the link from Endereco and "/boletos/"; the two
    // settings must lead to the same folder or the links find nothing.
    return FuncoesU::FtpUploadFile(conta_.Host, conta_.User, conta_.Password, conta_.Port, conta_.Pasta, localFile,
                                   remoteName);
}

bool TSiteRemoto::DeleteFile(const QString& remoteName)
{
    return FuncoesU::FtpDeleteFile(conta_.Host, conta_.User, conta_.Password, conta_.Port, conta_.Pasta, remoteName);
}

} // namespace BoletoPublica
