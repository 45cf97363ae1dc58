/*
 * Turns a bank's return file into settled instalments and bank credits. ImportFile loads the
 * issuer, lets the component read the file, copies its titles with FromComponent and hands them to
 * Import; Finish then saves the report and renames the file. Import works in one transaction: for
 * each title it records the status, picks instalments through Matching and SameGroup, spreads
 * discount or interest over them, closes them and posts one credit for the group. The file name
 * stored on the instalments lets a second import recognise its earlier settlements, and the
 * settlement key RECTO_CODIGO ties them to their credit.
 */
#include "finance/receivables/BoletoRetorno.h"

#include "banking/RvdCnab.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/DebitoGrava.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <optional>
#include <vector>

using CaixaRules::Money;
using CaixaRules::When;
using rtl::Currency;
using rtl::TDateTime;

namespace BoletoRetorno {

namespace {

QString Amount(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }
// Date 0 means unset and prints as blank; formatted, it would read 30/12/1899.
QString Day(TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

// The integer value of a returned number, without leading zeros; nullopt when it has none or
// does not fit the stored column.
std::optional<int> Key(const QString& digits)
{
    // toLongLong fails on an empty text, so a number made of zeros alone, emptied by Significant,
    // ends as nullopt. The upper bound is the largest 32-bit integer, tested before the narrowing
    // to int.
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    if (!ok || v <= 0 || v > 2147483647LL) return std::nullopt;
    return int(v);
}

// Drops leading zeros so that the digit count tested in Import is that of the number itself:
// "000012345" gives "12345", and zeros alone give an empty text.
QString Significant(const QString& n)
{
    int i = 0;
    while (i < n.size() && n.at(i) == QLatin1Char('0')) ++i;
    return n.mid(i);
}

// One RECEBER row as Matching reads it, together with the amounts Import works out before writing
// them back. Juros and RecBoleto start at zero; Desconto starts from the stored discount and may
// be replaced during the settlement.
struct TParcela {
    int Rec = 0, Cliente = 0, Departamento = 0, Setor = 0, Conta = 0, Empresa = 0, Residuo = 0, IdResiduo = 0;
    // A variant, so that an instalment without invoice passes a null on to the bank movement
    // instead of 0.
    QVariant Nota;
    // DesteArquivo marks a row this same file settled earlier, which Import lets through although
    // it is no longer open.
    bool Nfse = false, Aberta = true, Excluida = false, DesteArquivo = false;
    int Recto = 0;
    // V is the document value of the boleto, or the instalment's own value when it has no boleto,
    // so the rows of one boleto share it.
    Currency V, Parcela, Receber, Desconto, Juros, RecBoleto;
};

// Rows found by the same key are settled together when they agree on these fields. In the
// container business the waste mark must agree too, so rows with another mark stay out of the
// group and are left as they are.
bool SameGroup(const TParcela& a, const TParcela& b, bool cacambas)
{
    return a.V == b.V && a.Departamento == b.Departamento && a.Cliente == b.Cliente && a.Conta == b.Conta &&
           a.Empresa == b.Empresa && (!cacambas || a.Residuo == b.Residuo);
}

// The instalments of the account the title's keys find: through their boleto's number (or its
// negation, which the container business gives split-off waste boletos), or through the
// hand-typed number of an instalment without boleto (there only of the sector -14). Rows with a
// service invoice first, then those of closed sales before those of quotes.
QList<TParcela> Matching(TDatabase& db, int conta, int chaveBoleto, std::optional<int> manual,
                         const QSet<int>& desteArquivo, bool cacambas)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT r.REC_CODIGO, r.COD_CLIENTE, r.COD_DEPARTAMENTO, r.COD_SETOR, COALESCE(b.COD_CONTAS_EMPRESA, "
        "r.COD_CONTA_BOLETO), b.COD_EMPRESA, r.RESIDUO, r.ID_RESIDUO, r.NOTA_FISCAL, r.NFSE_NR, r.BO_RECEBIDA, "
        "r.USUARIO_EXCLUIU, r.RECTO_CODIGO, COALESCE(b.BOLETO_VLDOCUMENTO, r.VL_PARCELA), r.VL_PARCELA, r.VL_RECEBER, "
        "r.VL_DESCONTO FROM RECEBER r LEFT JOIN CAD_BOLETO b ON b.BOLETO_CODIGO = r.BOLETO_CODIGO "
        "LEFT JOIN VENDA v ON v.NOTA_FISCAL = r.NOTA_FISCAL "
        "WHERE r.COD_CONTA_BOLETO = :pConta AND (((b.BOLETO_NOSSONUMERO = :pChave OR b.BOLETO_NOSSONUMERO = "
        ":pNegativa) AND "
        "b.COD_CONTAS_EMPRESA = :pConta) OR (b.BOLETO_CODIGO IS NULL AND r.BOLETO_CODIGOMANUAL = :pManual AND "
        "(:pSetor = 0 OR r.COD_SETOR = -14))) "
        "ORDER BY r.NFSE_NR DESC NULLS LAST, v.BO_ORCAMENTO NULLS FIRST, r.REC_CODIGO"));
    q.ParamByName(QStringLiteral("pConta")).SetAsInteger(conta);
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(chaveBoleto);
    // Outside the container business the second key is the first again.
    q.ParamByName(QStringLiteral("pNegativa")).SetAsInteger(cacambas ? -chaveBoleto : chaveBoleto);
    q.ParamByName(QStringLiteral("pSetor")).SetAsInteger(cacambas ? 1 : 0);
    // A null parameter makes the comparison with BOLETO_CODIGOMANUAL unknown in SQL, so without a
    // manual number that branch of the condition finds no rows.
    if (manual) q.ParamByName(QStringLiteral("pManual")).SetAsInteger(*manual);
    else q.ParamByName(QStringLiteral("pManual")).Clear();
    q.Open();
    QList<TParcela> out;
    for (; !q.Eof(); q.Next()) {
        TParcela p;
        p.Rec = q.Fields(0)->AsInteger();
        p.Cliente = q.Fields(1)->AsInteger();
        p.Departamento = q.Fields(2)->AsInteger();
        p.Setor = q.Fields(3)->AsInteger();
        p.Conta = q.Fields(4)->AsInteger();
        p.Empresa = q.Fields(5)->AsInteger();
        p.Residuo = q.Fields(6)->AsInteger();
        p.IdResiduo = q.Fields(7)->AsInteger();
        p.Nota = q.Fields(8)->IsNull() ? QVariant() : QVariant(q.Fields(8)->AsInteger());
        p.Nfse = !q.Fields(9)->IsNull();
        p.Aberta = q.Fields(10)->AsString() != QLatin1String("S");
        p.Excluida = !q.Fields(11)->IsNull();
        p.Recto = q.Fields(12)->AsInteger();
        p.V = q.Fields(13)->AsCurrency();
        p.Parcela = q.Fields(14)->AsCurrency();
        p.Receber = q.Fields(15)->AsCurrency();
        p.Desconto = q.Fields(16)->AsCurrency();
        p.DesteArquivo = desteArquivo.contains(p.Rec);
        out << p;
    }
    return out;
}

// The share of a part in a value as a percentage with four decimals: 100 of 300 gives 33.3333. A
// zero value yields 0 and avoids the division. Shares are rounded, so their sum can miss the total
// and the caller corrects the last instalment.
Currency Pct(Currency parte, Currency v)
{
    return v == Currency() ? Currency() : rtl::RoundDecimals(parte * Currency(100) / v, 4);
}

} // namespace

QList<TTitulo> FromComponent(const rvd::TRvdBoleto& boleto)
{
    QList<TTitulo> out;
    const rvd::TListadeBoletos& lista = boleto.ListadeBoletos();
    for (int i = 0; i < lista.Count(); ++i) {
        const rvd::TRvdTitulo* t = lista.GetItem(i);
        TTitulo x;
        x.NossoNumero = t->NossoNumero();
        x.Tipo = t->OcorrenciaOriginal.Tipo.Descricao();
        x.Descricao = t->OcorrenciaOriginal.GetDescription();
        x.DataOcorrencia = t->DataOcorrencia;
        x.DataCredito = t->DataCredito;
        x.ValorDocumento = t->ValorDocumento();
        // Layouts that report only the amount credited leave the amount paid empty; settling
        // against 0 would close the instalments with a negative receipt.
        x.ValorPago = t->ValorPago > Currency() ? t->ValorPago : t->ValorRecebido;
        x.ValorRecebido = t->ValorRecebido;
        x.ValorMoraJuros = t->ValorMoraJuros;
        out << x;
    }
    return out;
}

bool IsSettlement(const QString& tipo) { return rvd::IsLiquidacao(tipo); }

// In "06 – Liquidação" the dash is at index 3, so the text from index 5, "Liquidação", is kept.
// Without a dash the whole description is used; either way it is cut to 100 characters.
QString StatusText(const QString& descricao)
{
    const int i = descricao.indexOf(QChar(0x2013));
    return (i < 0 ? descricao : descricao.mid(i + 2)).left(100);
}

TResultado Import(TDatabase& db, int conta, const QString& nome, const QList<TTitulo>& titulos, const TAmbiente& amb)
{
    TResultado res;
    const QString banco =
        db.QueryValue(QStringLiteral("SELECT BOLETO_BANCO FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?"), {conta})
            .toString()
            .trimmed()
            .toUpper();
    const bool sicredi = banco == QLatin1String("BANCO SICREDI");
    const bool cacambas = amb.Ramo.trimmed().toUpper() == QString::fromUtf8("CAÇAMBAS");

    TTransactionGuard guard(&db, QStringLiteral("retorno de boletos"));
    // The instalments this file settled before: a re-import settles them again, nothing else
    // that is already settled.
    QSet<int> desteArquivo;
    {
        // Must run before the Change below, which clears ARQUIVORETORNO on the rows of this file;
        // afterwards the query would find none and the earlier settlements would be refused as
        // already received. Requiring a 'BOLETO' bank movement under the same key leaves out rows
        // whose receipt was posted another way.
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT r.REC_CODIGO FROM RECEBER r WHERE r.ARQUIVORETORNO = :pNome AND "
                                     "r.BO_RECEBIDA = 'S' AND r.RECTO_CODIGO IS "
                                     "NOT NULL AND EXISTS (SELECT 1 FROM CAIXA_BANCO cb WHERE cb.RECTO_CODIGO = "
                                     "r.RECTO_CODIGO AND cb.FORMA_DEPOSITO = "
                                     "'BOLETO')"));
        q.ParamByName(QStringLiteral("pNome")).SetAsString(nome);
        q.Open();
        for (; !q.Eof(); q.Next()) desteArquivo.insert(q.Fields(0)->AsInteger());
    }
    // Clears the name first so that a row this run no longer reaches does not keep it; the
    // settlement below writes it again.
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::ReturnFile, nome},
                      MoneyRows::TColumns().Set("ARQUIVORETORNO", QVariant()));

    for (int ti = 0; ti < titulos.size(); ++ti) {
        const TTitulo& t = titulos.at(ti);
        const QString digits = Significant(t.NossoNumero.trimmed());
        const std::optional<int> n = Key(digits);
        // For Sicredi the key is the number without its last digit: a returned "242000015" looks
        // up 24200001, the form BoletoRules::NewNossoNumero builds.
        const std::optional<int> n1 = Key(digits.left(std::max(0, int(digits.size()) - 1)));
        // A settlement type with nothing received still updates the status and the report but
        // closes no instalment.
        const bool liquida = IsSettlement(t.Tipo) && t.ValorRecebido > Currency();

        res.Relatorio << QString::fromUtf8("SITUAÇÃO:") + t.Descricao << QStringLiteral("BOLETO:") + t.NossoNumero
                      << QStringLiteral("DATA PAGAMENTO:") + Day(t.DataOcorrencia)
                      << QStringLiteral("DATA CREDITO:") + Day(t.DataCredito)
                      << QStringLiteral("VALOR BOLETO:") + Amount(t.ValorDocumento);

        // Numbers of ten or more significant digits are never settled: no boleto of this
        // system carries one.
        const std::optional<int> k = sicredi ? n1 : n;

        // Status on every instalment of the returned boleto, found by its exact number.
        std::vector<std::optional<int>> chavesStatus{k};
        // Key 1234 also updates boleto -1234 here, in line with the two numbers Matching searches
        // for.
        if (cacambas) chavesStatus = {k, k ? std::optional<int>(-*k) : std::nullopt};
        for (const std::optional<int>& chave : chavesStatus) {
            if (!chave) continue;
            // Runs before the settlement test, so occurrences that settle nothing reach the
            // boleto's status as well.
            db.ExecSQL(
                QStringLiteral(
                    "UPDATE CAD_BOLETO SET BOLETO_STATUS = ? WHERE COD_CONTAS_EMPRESA = ? AND BOLETO_NOSSONUMERO = ?"),
                {StatusText(t.Descricao), conta, *chave});
            MoneyRows::MarkBoletoReturnFile(db, conta, *chave, nome.left(50));
        }
        if (liquida) {
            if (t.ValorDocumento > t.ValorRecebido)
                res.Relatorio << QStringLiteral("DESCONTO:") + Amount(t.ValorDocumento - t.ValorPago);
            if (t.ValorPago > t.ValorDocumento)
                res.Relatorio << QStringLiteral("JUROS:") + Amount(t.ValorPago - t.ValorDocumento);
        }
        res.Relatorio << QStringLiteral("VALOR BAIXADO:") + Amount(t.ValorPago) << QStringLiteral("ARQUIVO:") + nome
                      << QStringLiteral("BANCO:") + banco;

        // Settled on no date, the instalment would close on 30/12/1899 and post no bank credit.
        if (liquida && t.DataOcorrencia == 0)
            throw rvd::cnab::EArquivoRetornoInvalido(
                QString::fromUtf8("Arquivo de retorno inválido: boleto %1 liquidado sem data de pagamento")
                    .arg(t.NossoNumero));
        // These titles end with their status and report lines written and no instalment settled.
        if (!liquida || digits.size() >= 10 || !k) {
            res.Relatorio << QStringLiteral("----------------------------------");
            continue;
        }

        // Outside the container business the manual number is compared with the full returned
        // number, even for Sicredi, whose boleto key lacks the last digit.
        QList<TParcela> todas = Matching(db, conta, *k, cacambas ? k : n, desteArquivo, cacambas);
        QList<TParcela> livres;
        for (const TParcela& p : todas) {
            // An excluded row is refused even if this file settled it before; a received one
            // passes when this file was the one that settled it.
            if (p.Excluida || (!p.Aberta && !p.DesteArquivo)) {
                res.Relatorio << QString::fromUtf8("PARCELA JÁ RECEBIDA:") + QString::number(p.Rec);
                continue;
            }
            livres << p;
        }
        // The group is that of the first row; in the container business that of the largest
        // waste mark first.
        QList<TParcela> grupo;
        if (!livres.isEmpty()) {
            // The strict comparison keeps the earliest row among equal marks, so the order of
            // Matching decides. The copies into livres and grupo keep that order too, and the
            // interest spread below relies on it.
            const TParcela* primeira = &livres.first();
            if (cacambas)
                for (const TParcela& p : livres)
                    if (p.Residuo > primeira->Residuo) primeira = &p;
            const TParcela modelo = *primeira;
            for (const TParcela& p : livres)
                if (SameGroup(modelo, p, cacambas)) grupo << p;
        }
        if (grupo.isEmpty()) {
            res.Relatorio << QStringLiteral("----------------------------------");
            continue;
        }

        // P is the amount paid, J the interest the bank reports, V the document value the group
        // shares and S the sum of the instalments. P is not constant because the settlement below
        // may take interest out of it, and the later steps use the reduced value.
        Currency P = t.ValorPago;
        const Currency J = t.ValorMoraJuros;
        const Currency V = grupo.first().V;
        const int C = int(grupo.size());
        Currency S;
        int setor = grupo.first().Setor;
        for (const TParcela& p : grupo) {
            // An instalment with an ID_RESIDUO counts 15 less. One of 115 on a boleto of 100 paid
            // at 100 gives S = 100, so no discount is spread.
            S += p.Parcela - (p.IdResiduo > 0 ? Currency(15) : Currency());
            // The lowest sector of the group goes on the bank credit.
            setor = std::min(setor, p.Setor);
        }

        // Discount spread: a boleto paid at its face value below the instalments' sum.
        if (P == V && S > P) {
            // Instalments of 60 and 50 on a boleto of 100 leave 10 to discount. The shares are
            // taken of V, not of S, so they come to 6 and 5; the last one is then corrected by 10
            // - 11 to 4, and the group receives 54 + 46 = 100.
            Currency dado;
            for (TParcela& p : grupo) {
                p.Desconto = rtl::RoundCents((S - P) * Pct(p.Parcela, V) / Currency(100));
                dado += p.Desconto;
            }
            grupo.last().Desconto += (S - P) - dado;
        }

        // A single instalment paid with interest takes the other branch.
        if (C >= 2 && V < P) {
            // Interest spread over the instalments.
            const Currency Jp = J != Currency() ? J : P - V;
            // Matching sorts rows with a service invoice first, so this flag is set before the
            // first row without one. From then on the rows count with their full Parcela and drop
            // their discount, instead of starting from Receber.
            bool aposNota = false;
            Currency dados;
            Currency ultimaBase;
            int ultima = -1;
            for (int i = 0; i < grupo.size(); ++i) {
                TParcela& p = grupo[i];
                if (p.Nfse) {
                    // closed by a full discount: received nothing
                    p.Juros = Currency();
                    p.Desconto = p.Parcela;
                    p.RecBoleto = Currency();
                    aposNota = true;
                    continue;
                }
                Currency base = aposNota ? p.Parcela : p.Receber;
                p.Juros = Currency();
                if (Jp > Currency()) {
                    if (aposNota) {
                        p.Desconto = Currency();
                        p.Juros = rtl::RoundCents(Jp * p.Parcela / V);
                    } else {
                        p.Juros = rtl::RoundCents(Jp * (p.Receber + p.Desconto) / V);
                    }
                }
                p.RecBoleto = base + p.Juros - p.Desconto;
                dados += p.Juros;
                ultima = i;
                ultimaBase = base;
            }
            // Puts the rounding difference on the last row that received something. With 1.00 of
            // interest over 33.33, 33.33 and 33.34 on a boleto of 100, each share rounds to 0.33
            // and the last becomes 0.34. When all rows had an invoice, ultima is still -1 and
            // there is nothing to correct.
            if (Jp > Currency() && dados != Jp && ultima >= 0) {
                TParcela& u = grupo[ultima];
                u.Juros += Jp - dados;
                u.RecBoleto = ultimaBase + u.Juros - u.Desconto;
            }
        } else {
            // Settlement proper.
            const Currency Jpp = V < P ? P - V : J;
            if (t.ValorDocumento == t.ValorPago && Jpp > Currency()) P = P - Jpp;
            // R is the part of the payment not yet allotted. With two instalments of 75 and 100
            // paid, it goes from 100 to 25 and then to -50; the missing 50 becomes the discount of
            // the last one, which closes at 25.
            Currency R = P;
            Currency ultimaBase;
            for (TParcela& p : grupo) {
                p.Juros = Currency();
                // With the discount equal to the instalment, its interest share below comes to 0
                // as well.
                if (p.Residuo >= 1) p.Desconto = p.Parcela;
                const Currency j = rtl::RoundCents(Jpp * Pct(p.Parcela - p.Desconto, V) / Currency(100));
                Currency base;
                if (p.Residuo >= 1) {
                    base = Currency(); // a split-off waste instalment closes at 0
                } else {
                    base = R > Currency() ? p.Parcela : Currency();
                    R -= p.Parcela - p.Desconto;
                }
                if (j > Currency()) p.Juros = j;
                p.RecBoleto = p.Residuo >= 1 ? Currency() : base + p.Juros - p.Desconto;
                ultimaBase = base;
            }
            TParcela& u = grupo.last();
            // One instalment of 100 paid with 103 has already closed at 103 with interest of 3,
            // and the 3 left in R is that same interest.
            if (R > Currency()) {
                u.Juros = R;
            } else if (R < Currency()) {
                u.Desconto = -R;
                u.RecBoleto = ultimaBase + u.Juros - u.Desconto;
            }
        }

        // One settlement key for the title: the one it had when this file settled it before.
        int recto = 0;
        for (const TParcela& p : grupo)
            if (p.DesteArquivo && p.Recto > 0) recto = p.Recto;
        if (recto == 0) recto = int(db.GenId(QStringLiteral("GEN_RECTO_CODIGO_ID")));

        for (const TParcela& p : grupo) {
            // A row settled before by this file already has BO_RECEBIDA 'S', so it is addressed as
            // Kept; the others must still be open when they are written.
            const MoneyRows::TRowsOf aberta{MoneyRows::TTable::Receber, MoneyRows::TLink::Row, p.Rec,
                                            p.DesteArquivo ? MoneyRows::TState::Kept : MoneyRows::TState::KeptOpen};
            MoneyRows::TColumns paid;
            // The other means of payment are zeroed so that the receipt stands in VL_REC_BOLETO
            // alone, also when a re-import overwrites the row.
            paid.Set("VL_REC_DEPOSITO", 0).Set("VL_REC_BANCO", 0).Set("VL_REC_DINHEIRO", 0).Set("VL_CARTAO_CREDITO", 0);
            paid.Set("VL_REC_BOLETO", Money(rtl::RoundCents(p.RecBoleto)))
                .Set("VL_JUROS", Money(rtl::RoundCents(p.Juros)));
            paid.Set("VL_DESCONTO", Money(rtl::RoundCents(p.Desconto))).Set("BO_RECEBIDA", QStringLiteral("S"));
            paid.Set("DT_PGTO", When(t.DataOcorrencia)).Set("ARQUIVORETORNO", nome.left(50)).Set("RECTO_CODIGO", recto);
            // A station that settled the instalment meanwhile keeps it.
            if (MoneyRows::Change(db, aberta, paid) != 1)
                throw rtl::Exception(
                    QString::fromUtf8("A parcela %1 foi alterada por outro usuário durante o retorno.").arg(p.Rec));
        }
        // Tests P after any reduction above: when the interest was taken out and P fell back to V,
        // this step is skipped.
        if (V < P) {
            MoneyRows::TRowsOf due{MoneyRows::TTable::Receber, MoneyRows::TLink::BoletoAccount, conta,
                                   MoneyRows::TState::KeptDue};
            due.Also = {{MoneyRows::TLink::BoletoNumber, *k}};
            MoneyRows::Change(db, due, MoneyRows::TColumns().Set("VL_JUROS", Money(P - V)));
        }

        const TParcela& g = grupo.first();
        if (t.DataOcorrencia != 0 && g.Conta > 0) {
            if (amb.AntesDoLancamento) amb.AntesDoLancamento(ti);
            // Removing before adding keeps a re-import at one credit per title.
            MoneyRows::DeleteBoletoSettlementMovement(db, recto);
            MoneyRows::TBankMovement m;
            m.Usuario = amb.Usuario;
            if (amb.Ecf > 0) m.Ecf = amb.Ecf;
            m.More.Set("COD_DEPARTAMENTO", g.Departamento)
                .Set("COD_SETOR", setor)
                .Set("NOTA_FISCAL", g.Nota)
                .Set("COD_CLIENTE", g.Cliente);
            m.Conta = g.Conta;
            m.Data = t.DataOcorrencia;
            m.Forma = QStringLiteral("BOLETO");
            m.Descricao = QString::fromUtf8("BOLETO Nº") + QString::number(*k);
            // One credit covers the whole group, while each instalment holds its own share in
            // VL_REC_BOLETO.
            m.Credito = P;
            m.Debito = Currency(0);
            m.Nf = QString::number(*k);
            m.RectoCodigo = recto;
            MoneyRows::AddBank(db, m);
        }
        ++res.Liquidados;
        res.Relatorio << QStringLiteral("----------------------------------");
    }
    guard.Commit();
    return res;
}

// The report is written first: if it cannot be opened, the exception leaves the return file under
// its own name. An existing report is overwritten.
QString Finish(const QString& arquivoRetorno, const TResultado& r, const QString& pastaDados)
{
    const QString relatorio = pastaDados + QStringLiteral("/RETORNO.TXT");
    QFile f(relatorio);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw rtl::Exception(QString::fromUtf8("Não foi possível gravar o relatório ") + relatorio +
                             QStringLiteral(": ") + f.errorString());
    QTextStream out(&f);
    for (const QString& l : r.Relatorio) out << l << '\n';
    f.close();
    if (QFile::exists(arquivoRetorno) && arquivoRetorno.size() > 4) {
        const QString bak = arquivoRetorno.left(arquivoRetorno.size() - 4) + QStringLiteral(".bak");
        // For a file already ending in ".bak" both names are equal, and the removal would delete
        // the return file itself.
        if (bak != arquivoRetorno) {
            // QFile::rename does not overwrite an existing file, so an older backup has to go
            // first.
            QFile::remove(bak);
            QFile::rename(arquivoRetorno, bak);
        }
    }
    return relatorio;
}

TResultado ImportFile(TDatabase& db, rvd::TRvdBoleto& boleto, const QString& arquivo, int conta,
                      const QString& pastaDados, const TAmbiente& amb)
{
    BoletoGrava::SetIssuer(boleto, BoletoGrava::LoadAccount(db, conta));
    // The component may still hold titles from earlier use, and FromComponent copies whatever is
    // in the list.
    boleto.ListadeBoletos().Clear();
    const QFileInfo info(arquivo);
    boleto.DirArqRetorno = info.absolutePath();
    boleto.NomeArqRetorno = info.fileName();
    boleto.LerRetorno();
    // Import finds its earlier settlements by this name, so the same file has to yield the same
    // recorded name each time.
    const TResultado r = Import(db, conta, DebitoGrava::RecordedName(arquivo), FromComponent(boleto), amb);
    Finish(arquivo, r, pastaDados);
    return r;
}

} // namespace BoletoRetorno
