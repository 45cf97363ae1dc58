/*
 * Publishes boletos and takes them down again, keeping three things in step: the PDF on the site,
 * the remote row and the RECEBER_UPLOAD marks of the instalment. Send refreshes a row already
 * marked; for another it finds the customer, uploads the PDF, inserts the remote row and sets the
 * marks last. Remove works through file, remote row and marks in that order. Both gather their
 * messages and the count of finished rows in a TResultado.
 */
#include "finance/receivables/BoletoPublica.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QRandomGenerator>

using rtl::Currency;
using rtl::TDateTime;

namespace BoletoPublica {

QString RandomName()
{
    QString s;
    // Padding each 32-bit word to 8 digits fixes the name at 32 hex characters: 31 becomes
    // "0000001f". Unpadded, different words could join into the same text.
    for (int i = 0; i < 4; ++i)
        s += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return s + QStringLiteral(".pdf");
}

QString SiteDocument(const QString& cpfCnpj)
{
    const QString d = FuncoesU::OnlyDigits(cpfCnpj);
    return d.size() == 14 ? FuncoesU::FormatCnpj(d) : FuncoesU::FormatCpf(d);
}

QString SentMessage(int n) { return QString::number(n) + QStringLiteral(" Boleto(s) Transmitido/Atualizado(s)!"); }
QString RemovedMessage(int n) { return QString::number(n) + QStringLiteral(" Boleto(s) Removido(s)!"); }

namespace {

QString Mark(bool pago) { return pago ? QStringLiteral("SIM") : QString::fromUtf8("NÃO"); }

QString Message(const std::exception& e) { return QString::fromUtf8(e.what()); }

void SendRows(TDatabase& db, TSite& site, const QList<TParcela>& linhas, const QString& endereco, TResultado& r);

} // namespace

TResultado Send(TDatabase& db, TSite& site, const QList<TParcela>& linhas, const QString& endereco)
{
    TResultado r;
    // `r` is filled by reference, so the counts and messages gathered before an exception are
    // still returned.
    try {
        SendRows(db, site, linhas, endereco, r);
    } catch (const std::exception& e) {
        // The connection, the customer look-up or a refresh: the rest of the rows wait.
        r.Avisos << Message(e);
        r.Interrompido = true;
    }
    return r;
}

namespace {
void SendRows(TDatabase& db, TSite& site, const QList<TParcela>& linhas, const QString& endereco, TResultado& r)
{
    for (const TParcela& p : linhas) {
        TQuery q(&db);
        // The LEFT JOINs keep an instalment that has no boleto or customer row, so one already
        // published can still be refreshed. The fields are read by position below and depend on
        // the order of this list.
        q.SQL.SetText(QStringLiteral("SELECT r.RECEBER_UPLOAD, r.BO_RECEBIDA, r.DT_VENCIMENTO, b.BOLETO_CAMINHO, "
                                     "b.BOLETO_LINHADIGITAVEL, c.CPF_CNPJ, "
                                     "c.NOME_RAZAO FROM RECEBER r LEFT JOIN CAD_BOLETO b ON b.BOLETO_CODIGO = "
                                     "r.BOLETO_CODIGO LEFT JOIN CLIENTES c ON "
                                     "c.COD_CLIENTE = r.COD_CLIENTE WHERE r.REC_CODIGO = :p"));
        q.ParamByName(QStringLiteral("p")).SetAsInteger(p.RecCodigo);
        q.Open();
        if (q.IsEmpty()) continue;
        const bool pago = q.Fields(1)->AsString() == QLatin1String("S");
        const TDateTime venc = q.Fields(2)->IsNull() ? 0 : q.Fields(2)->AsDateTime();
        // An amount received goes to the site only when BO_RECEBIDA is "S"; 50.00 received on an
        // instalment still open is sent as zero.
        const Currency valorPago = pago ? p.Recebido : Currency();
        // Runs only after the site call has returned, so an exception there leaves the local marks
        // as they were.
        auto marcar = [&] {
            MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, p.RecCodigo},
                              MoneyRows::TColumns()
                                  .Set("RECEBER_UPLOAD", QStringLiteral("SIM"))
                                  .Set("RECEBER_UPLOAD_PAGO", Mark(pago)));
        };
        if (q.Fields(0)->AsString() == QLatin1String("SIM")) {
            site.Refresh(p.RecCodigo, venc, p.Divida, valorPago);
            marcar();
            ++r.Contados;
            continue;
        }
        const QString pdf = q.Fields(3)->AsString();
        if (pdf.isEmpty() || !QFile::exists(pdf)) continue;
        const QString doc = FuncoesU::OnlyDigits(q.Fields(5)->AsString());
        // A number that fails the check does not identify a customer by itself, so the name must
        // match as well.
        const std::optional<int> cliente = site.Customer(
            SiteDocument(doc),
            FuncoesU::IsValidCpfCnpj(doc) ? std::nullopt : std::optional<QString>(q.Fields(6)->AsString()));
        if (!cliente) {
            r.Avisos << QString::fromUtf8("Cliente não encontrado no administrador!");
            continue;
        }
        const QString nome = RandomName();
        if (!site.Upload(pdf, nome)) {
            r.Avisos << QStringLiteral("Falha ao enviar o arquivo!");
            r.Interrompido = true;
            return;
        }
        try {
            TLinhaSite l;
            l.Cliente = *cliente;
            l.RecCodigo = p.RecCodigo;
            l.Vencimento = venc;
            l.Valor = p.Divida;
            l.Pago = valorPago;
            // Remove takes the text after the last slash as the file to delete, so the link must
            // end in the remote name.
            l.Link = endereco + QStringLiteral("/boletos/") + nome;
            l.LinhaDigitavel = q.Fields(4)->AsString();
            site.Insert(l);
            // Inside the try on purpose: when the local marks cannot be written, the remote row
            // and the file are withdrawn too.
            marcar();
            ++r.Contados;
        } catch (const std::exception& e) {
            r.Avisos << Message(e);
            // What this row did on the site goes again.
            try {
                site.Delete(p.RecCodigo);
            } catch (const std::exception&) {
                // The row was never written there; the first error is in Avisos.
            }
            site.DeleteFile(nome);
        }
    }
}
} // namespace

TResultado Remove(TDatabase& db, TSite& site, const QList<int>& recCodigos)
{
    TResultado r;
    for (int rec : recCodigos) {
        try {
            const QString link = site.Link(rec);
            // Without a remote row the link and the name are empty; the file step is skipped, and
            // the row deletion and the clearing of the marks still run.
            const QString nome = link.section(QLatin1Char('/'), -1);
            // The remote row holds the only record of the random name, so it must outlast the
            // file; deleted first, it would leave a PDF no later run could find.
            if (!nome.isEmpty() && !site.DeleteFile(nome)) {
                r.Avisos << QStringLiteral("Falha ao remover o arquivo!");
                continue;
            }
            site.Delete(rec);
            // With the mark null, the next Send treats the instalment as new and uploads it under
            // another name.
            MoneyRows::Change(
                db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                MoneyRows::TColumns().Set("RECEBER_UPLOAD", QVariant()).Set("RECEBER_UPLOAD_PAGO", QVariant()));
            ++r.Contados;
        } catch (const std::exception& e) {
            r.Avisos << Message(e);
        }
    }
    return r;
}

} // namespace BoletoPublica
