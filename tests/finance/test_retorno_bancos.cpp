// Return files of each bank, written column by column from the bank's published CNAB layout and
// imported into the receivables as the "Remessa Boleto" page imports them: a settlement settles
// exactly the instalment of its boleto for the amount the payer paid, with the bank credit; a
// partial payment closes it with the rest as discount; interest is kept apart; a rejection
// settles nothing; a damaged or cut copy is refused whole and names its cause.

#include "FinanceStation.h"
#include "Refusal.h"
#include "banking/RvdBoleto.h"
#include "finance/receivables/BoletoRetorno.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace retorno_bancos {

namespace R = BoletoRetorno;
using financetest::Refusal;

QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

QString Blank(int n) { return QString(n, QLatin1Char(' ')); }
QString Seq(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

// What a title of a file carries: the occurrence, the nosso número as the bank writes it, the
// amount paid and the amount credited (15 digits in cents), the interest, the reason codes.
struct TTitulo {
    QString ocorrencia = QStringLiteral("06");
    QString nosso;
    QString pago = QStringLiteral("000000000010000");
    QString liquido = QStringLiteral("000000000010000");
    QString juros = QStringLiteral("000000000000000");
    QString motivos = Blank(10);
};

// A CNAB 240 file of one lot: file header, lot header, the details numbered in the lot, the lot's
// trailer with its record count and the file's with its lot and record counts.
QStringList Arquivo240(const QString& banco, const QString& header, const QString& lote, const QStringList& detalhes)
{
    QStringList out = {header, lote};
    for (int i = 0; i < detalhes.size(); ++i) out << Put(detalhes[i], 9, Seq(i + 1, 5));
    out << Put(Put(Blank(240), 1, banco + "00015"), 18, Seq(int(detalhes.size()) + 2, 6));
    out << Put(Put(Blank(240), 1, banco + "99999"), 18, "000001" + Seq(int(detalhes.size()) + 4, 6));
    return out;
}

// ---- Santander CNAB 240: branch 1234-5, account 000012345-6, issuer code 4567890 ---------------
// Segment T 41-53 is the nosso número of 12 digits with its check digit.

QStringList Santander240(const QList<TTitulo>& titulos)
{
    QString h = Put(Blank(240), 1, "03300000");
    h = Put(h, 17, "2011222333000181" + QString("1234") + "5" + "000012345" + "6");
    h = Put(h, 53, "004567890");
    h = Put(h, 73, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + QString("BANCO SANTANDER").leftJustified(30));
    h = Put(h, 143, "2" + QString("11042030") + Blank(6) + "000042" + "040");
    QString l = Put(Blank(240), 1, "03300011T01  030 2011222333000181");
    l = Put(l, 54, "004567890");
    QStringList d;
    for (const TTitulo& t : titulos) {
        QString tl = Put(Blank(240), 1, "0330001300000T " + t.ocorrencia);
        tl = Put(tl, 18, "1234" + QString("5") + "000012345" + "6" + Blank(8) + t.nosso + "5");
        tl = Put(tl, 55, QString("55").leftJustified(15) + "10042030" + "000000000010000" + "033" + "12345");
        tl = Put(tl, 126, "09" + QString("1") + "000052998224725" + QString("MARIA").leftJustified(40));
        tl = Put(tl, 194, "000000000000150" + t.motivos);
        QString u = Put(Blank(240), 1, "0330001300000U " + t.ocorrencia);
        u = Put(u, 18, t.juros + QString(45, '0') + t.pago + t.liquido + QString(30, '0'));
        u = Put(u, 138, "11042030" + QString("12042030"));
        d << tl << u;
    }
    return Arquivo240("033", h, l, d);
}

// ---- Banco da Amazônia CNAB 240: agreement 1234, branch 123-4, account 1234567-8 ----------------
// Segment T 38-57 is the 16-digit nosso número without its leading zeros, followed by its check
// digit, as the remittance gave it.

QStringList Amazonia240(const QList<TTitulo>& titulos)
{
    QString h = Put(Blank(240), 1, "00300000");
    h = Put(h, 18, "2" + QString("11222333000181") + QString("1234").leftJustified(20));
    h = Put(h, 53, "00123" + QString("4") + "000001234567" + "8");
    h = Put(h, 73, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + QString("BANCO DA AMAZONIA").leftJustified(30));
    h = Put(h, 143, "2" + QString("11042030") + "101500" + "000042");
    QString l = Put(Blank(240), 1, "00300011T01  030 2011222333000181");
    QStringList d;
    for (const TTitulo& t : titulos) {
        QString tl = Put(Blank(240), 1, "0030001300000T " + t.ocorrencia);
        tl = Put(tl, 18, "00123" + QString("4") + "000001234567" + "8" + " " + t.nosso.leftJustified(20));
        tl = Put(tl, 58, "2" + QString("55").leftJustified(15) + "10042030" + "000000000010000" + "003" + "00123");
        tl = Put(tl, 133, "1" + QString("000052998224725") + QString("MARIA").leftJustified(40));
        tl = Put(tl, 199, "000000000000150" + t.motivos);
        QString u = Put(Blank(240), 1, "0030001300000U " + t.ocorrencia);
        // The bank's amount credited stands at 78-92.
        u = Put(u, 18, t.juros + QString(45, '0') + t.liquido + QString(15, '0') + QString(30, '0'));
        u = Put(u, 138, "11042030" + QString("12042030"));
        d << tl << u;
    }
    return Arquivo240("003", h, l, d);
}

// ---- Banrisul CNAB 240: branch 0876, account 0012345-6 -----------------------------------------
// Segment T 38-47 is the nosso número of 8 digits with its two check digits; segment U 78-92 the
// amount the payer paid, 93-107 the net amount credited after the bank's fee.

QStringList Banrisul240(const QList<TTitulo>& titulos)
{
    QString h = Put(Blank(240), 1, "04100000");
    h = Put(h, 18, "2" + QString("11222333000181") + "0000009876543");
    h = Put(h, 73, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + QString("BANRISUL").leftJustified(30));
    h = Put(h, 143, "2" + QString("11042030") + "101500" + "000042");
    QString l = Put(Blank(240), 1, "04100011T01  040 2");
    l = Put(l, 19, "011222333000181" + QString("0000009876543"));
    l = Put(l, 54, "0" + QString("0876") + "7" + "00000" + "0012345" + "6");
    l = Put(l, 200, "12042030");
    QStringList d;
    for (const TTitulo& t : titulos) {
        QString tl = Put(Blank(240), 1, "0410001300000T " + t.ocorrencia);
        tl = Put(tl, 18, "00876" + QString(" ") + "000000012345" + "6" + " " + t.nosso.leftJustified(20));
        tl = Put(tl, 58, "1" + QString("55").leftJustified(15) + "10042030" + "000000000010000");
        tl = Put(tl, 133, "1" + QString("000052998224725") + QString("MARIA").leftJustified(40));
        tl = Put(tl, 199, "000000000000150" + t.motivos);
        QString u = Put(Blank(240), 1, "0410001300000U " + t.ocorrencia);
        u = Put(u, 18, t.juros + QString(45, '0') + t.pago + t.liquido + QString(30, '0'));
        u = Put(u, 138, "11042030" + QString("12042030"));
        d << tl << u;
    }
    return Arquivo240("041", h, l, d);
}

// ---- Caixa CNAB 240: branch 01234, issuer code 123456 -------------------------------------------
// Segment T 40-56 is the modality "14" and the 15-digit nosso número; the reason at 214-215.

QStringList Caixa240(const QList<TTitulo>& titulos)
{
    QString h = Put(Blank(240), 1, "10400000");
    h = Put(h, 18, "2" + QString("11222333000181"));
    h = Put(h, 53, "01234" + QString("0") + "123456");
    h = Put(h, 73, QString("PADARIA SAO JOAO LTDA").leftJustified(30));
    h = Put(h, 143, "2" + QString("11042030") + "101500" + "000042" + "050");
    QString l = Put(Blank(240), 1, "10400011T01  030 2011222333000181123456");
    l = Put(l, 54, "01234" + QString("0") + "123456");
    l = Put(l, 192, "11042030" + QString("12042030"));
    QStringList d;
    for (const TTitulo& t : titulos) {
        QString tl = Put(Blank(240), 1, "1040001300000T " + t.ocorrencia);
        tl = Put(tl, 18, "01234" + QString("0") + "123456");
        tl = Put(tl, 40, "14" + t.nosso);
        tl = Put(tl, 59, QString("55").leftJustified(11));
        tl = Put(tl, 74, "10042030" + QString("000000000010000") + "104" + "01234");
        tl = Put(tl, 133, "1" + QString("000052998224725") + QString("MARIA").leftJustified(40));
        tl = Put(tl, 199, "000000000000150" + t.motivos);
        QString u = Put(Blank(240), 1, "1040001300000U " + t.ocorrencia);
        u = Put(u, 18, t.juros + QString(45, '0') + t.pago + t.liquido + QString(30, '0'));
        u = Put(u, 138, "11042030" + QString("12042030"));
        d << tl << u;
    }
    return Arquivo240("104", h, l, d);
}

// The account 1 of the bank, its boletos 101 and 102 of 100,00, each over its instalment 1 and 2
// of customers 1 and 2; a file's titles imported as the page imports them.
class RetornoBancos : public ::testing::Test {
protected:
    TFinanceStation st;
    R::TAmbiente amb;
    QTemporaryDir pasta;

    void Conta(const QString& colunas, const QVariantList& valores)
    {
        QString marcas;
        for (int i = 0; i < valores.size(); ++i) marcas += QStringLiteral(", ?");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, TIPO, COD_PAIS, COD_ESTADO, COD_IBGE, "
                "TITULAR, CPF_CNPJ, " +
                    colunas + ") VALUES (1, 1, 'CC', 1058, '1', '1', 'PADARIA SAO JOAO LTDA', '11222333000181'" +
                    marcas + ")",
                valores);
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'MARIA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'JOSE')");
        for (int i : {1, 2}) {
            st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, COD_CONTAS_EMPRESA, COD_EMPRESA, BOLETO_NOSSONUMERO, "
                    "BOLETO_VLDOCUMENTO, BOLETO_REMESSA) VALUES (?, 1, 1, ?, 100, 'S')",
                    {i, 100 + i});
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, BOLETO_CODIGO, COD_CONTA_BOLETO, REC_NRBOLETO) VALUES (?, ?, ?, 100, 100, 'N', "
                    "'2030-04-10', ?, 1, ?)",
                    {i, i, 500 + i, i, 100 + i});
        }
    }

    // A bank the account screen does not offer for boletos: its reader configured by hand, the
    // titles it reads handed to the receivables as the page hands them.
    std::function<void(rvd::TRvdBoleto&)> leitor;

    // The refusal's text, empty when the file was taken.
    QString Importa(const QStringList& linhas)
    {
        const QString arquivo = pasta.path() + "/retorno.ret";
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join("\r\n") + "\r\n").toLatin1());
        f.close();
        rvd::TRvdBoleto comp;
        if (!leitor) return Refusal([&] { R::ImportFile(st.Db(), comp, arquivo, 1, pasta.path(), amb); });
        return Refusal([&] {
            leitor(comp);
            comp.DirArqRetorno = pasta.path();
            comp.NomeArqRetorno = "retorno.ret";
            comp.LerRetorno();
            R::Import(st.Db(), 1, "RETORNO", R::FromComponent(comp), amb);
        });
    }

    // "instalment:juros|recebido|desconto|recebida|pago;...#credits"
    QString Estado()
    {
        return st
            .Value("SELECT (SELECT LIST(REC_CODIGO || ':' || CAST(COALESCE(VL_JUROS, 0) AS NUMERIC(12,2)) || '|' || "
                   "CAST(COALESCE(VL_REC_BOLETO, 0) AS NUMERIC(12,2)) || '|' || CAST(COALESCE(VL_DESCONTO, 0) AS "
                   "NUMERIC(12,2)) || '|' || BO_RECEBIDA || '|' || COALESCE(CAST(CAST(DT_PGTO AS DATE) AS "
                   "VARCHAR(10)), '-'), ';') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)) || '#' || "
                   "COALESCE((SELECT LIST(COD_CLIENTE || '=' || CAST(CREDITO AS NUMERIC(12,2)) || '@' || "
                   "COD_CONTAS_EMPRESA, ';') FROM CAIXA_BANCO), '') FROM RDB$DATABASE")
            .toString();
    }

    struct TCaso {
        const char* caso;
        QStringList linhas;
        const char* estado;
        const char* erro = ""; // a part of the refusal; empty: the file is taken
    };

    void Casos(const QList<TCaso>& casos)
    {
        const QString inicial = Estado();
        for (const TCaso& c : casos) {
            SCOPED_TRACE(c.caso);
            const QString erro = Importa(c.linhas);
            if (*c.erro) {
                EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
            } else {
                EXPECT_EQ(erro.toStdString(), "");
            }
            EXPECT_EQ(Estado().toStdString(), c.estado);
            // Each case on the boletos as they were.
            st.Exec("DELETE FROM CAIXA_BANCO");
            st.Exec("UPDATE RECEBER SET VL_JUROS = NULL, VL_REC_BOLETO = NULL, VL_DESCONTO = NULL, BO_RECEBIDA = 'N', "
                    "DT_PGTO = NULL, ARQUIVORETORNO = NULL, RECTO_CODIGO = NULL");
            ASSERT_EQ(Estado(), inicial);
        }
    }
};

const char* const kAberta = "1:0.00|0.00|0.00|N|-;2:0.00|0.00|0.00|N|-#";
const char* const kPaga = "1:0.00|100.00|0.00|S|2030-04-11;2:0.00|0.00|0.00|N|-#1=100.00@1";
const char* const kJuros = "1:2.00|102.00|0.00|S|2030-04-11;2:0.00|0.00|0.00|N|-#1=102.00@1";
const char* const kParcial = "1:0.00|60.00|40.00|S|2030-04-11;2:0.00|0.00|0.00|N|-#1=60.00@1";
const char* const kSegunda = "1:0.00|0.00|0.00|N|-;2:0.00|100.00|0.00|S|2030-04-11#2=100.00@1";

// A copy without its last line, and one whose segment U of the first title was lost.
QStringList Cortado(QStringList l)
{
    l.removeLast();
    return l;
}
QStringList SemU(QStringList l)
{
    l.removeAt(3);
    return l;
}

TEST_F(RetornoBancos, Santander240)
{
    Conta("COD_BANCO, AGENCIA, DIGITO, CONTA, DIGITO2, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
          "BOLETO_CODCEDENTE, BOLETO_MODALIDADE, BOLETO_CODTRANSMISSAO",
          {33, "1234", "5", "12345", "6", "BANCO SANTANDER", "101", 100, "4567890", "101", "123400001234567"});
    // 101: 1x2 + 0x3 + 1x4 = 6, check digit 5; 102: 2x2 + 1x4 = 8, check digit 3.
    const TTitulo paga{.nosso = "0000000001015"};
    Casos({
        {"liquidação", Santander240({paga}), kPaga},
        {"juros",
         Santander240({{.nosso = "0000000001015",
                        .pago = "000000000010200",
                        .liquido = "000000000010200",
                        .juros = "000000000000200"}}),
         kJuros},
        {"parcial",
         Santander240({{.nosso = "0000000001015",
                        .pago = "000000000006000",
                        .liquido = "000000000006000",
                        .motivos = "09" + Blank(8)}}),
         kParcial},
        {"a outra", Santander240({{.nosso = "0000000001023"}}), kSegunda},
        {"rejeição",
         Santander240({{.ocorrencia = "03",
                        .nosso = "0000000001015",
                        .pago = QString(15, '0'),
                        .liquido = QString(15, '0'),
                        .motivos = "08" + Blank(8)}}),
         kAberta},
        {"cortado", Cortado(Santander240({paga})), kAberta, "trailer"},
        {"sem segmento U", SemU(Santander240({paga, {.nosso = "0000000001023"}})), kAberta, "segmento U"},
    });
}

TEST_F(RetornoBancos, Amazonia240)
{
    Conta("COD_BANCO, AGENCIA, DIGITO, CONTA, DIGITO2, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
          "BOLETO_CODCEDENTE, BOLETO_CONVENIO",
          {3, "123", "4", "1234567", "8", "", "002", 100, "1234", "1234"});
    leitor = [](rvd::TRvdBoleto& b) {
        b.Banco().SetTipoCobranca(rvd::cobBancoDaAmazonia);
        rvd::TRvdCedente& c = b.Cedente();
        c.Nome = "PADARIA SAO JOAO LTDA";
        c.SetTipoInscricao(rvd::pJuridica);
        c.SetCNPJCPF("11222333000181");
        c.SetAgencia("123");
        c.AgenciaDigito = "4";
        c.SetConta("1234567");
        c.ContaDigito = "8";
        c.Convenio = "1234";
    };
    // 101 and 102 with their check digits 6 and 8 (weights 9 to 2 from the right, modulo 11).
    const TTitulo paga{.nosso = "1016"};
    Casos({
        {"liquidação", Amazonia240({paga}), kPaga},
        {"juros", Amazonia240({{.nosso = "1016", .liquido = "000000000010200", .juros = "000000000000200"}}), kJuros},
        {"parcial", Amazonia240({{.nosso = "1016", .liquido = "000000000006000"}}), kParcial},
        {"a outra", Amazonia240({{.nosso = "1028"}}), kSegunda},
        {"rejeição",
         Amazonia240({{.ocorrencia = "03", .nosso = "1016", .liquido = QString(15, '0'), .motivos = "08" + Blank(8)}}),
         kAberta},
        {"cortado", Cortado(Amazonia240({paga})), kAberta, "trailer"},
        {"sem segmento U", SemU(Amazonia240({paga, {.nosso = "1028"}})), kAberta, "segmento U"},
    });
    // The bank's own 16-digit number, with its check digit, is read back: it names no boleto here.
    EXPECT_EQ(Importa(Amazonia240({{.nosso = "12345678901234566"}})).toStdString(), "");
    EXPECT_EQ(Estado().toStdString(), kAberta);
}

TEST_F(RetornoBancos, Banrisul240)
{
    Conta("COD_BANCO, AGENCIA, DIGITO, CONTA, DIGITO2, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
          "BOLETO_CODCEDENTE",
          {41, "0876", "", "0012345", "6", "BANCO BANRISUL", "1", 100, "305281946"});
    // 00000101 and 00000102 with their two check digits; the bank's fee of 1,50 is kept from the amount credited.
    const TTitulo paga{.nosso = "0000010162", .liquido = "000000000009850"};
    Casos({
        {"liquidação", Banrisul240({paga}), kPaga},
        {"juros",
         Banrisul240({{.nosso = "0000010162",
                       .pago = "000000000010200",
                       .liquido = "000000000010050",
                       .juros = "000000000000200"}}),
         kJuros},
        {"parcial", Banrisul240({{.nosso = "0000010162", .pago = "000000000006000", .liquido = "000000000005850"}}),
         kParcial},
        {"a outra", Banrisul240({{.nosso = "0000010243", .liquido = "000000000009850"}}), kSegunda},
        {"rejeição",
         Banrisul240({{.ocorrencia = "03",
                       .nosso = "0000010162",
                       .pago = QString(15, '0'),
                       .liquido = QString(15, '0'),
                       .motivos = "08" + Blank(8)}}),
         kAberta},
        {"cortado", Cortado(Banrisul240({paga})), kAberta, "trailer"},
    });
}

TEST_F(RetornoBancos, Caixa240)
{
    Conta("COD_BANCO, AGENCIA, DIGITO, CONTA, DIGITO2, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
          "BOLETO_CODCEDENTE",
          {104, "01234", "0", "123456", "0", "CAIXA ECONÔNICA", "RG", 100, "123456"});
    const TTitulo paga{.nosso = "000000000000101", .liquido = "000000000009850"};
    Casos({
        {"liquidação", Caixa240({paga}), kPaga},
        {"juros",
         Caixa240({{.nosso = "000000000000101",
                    .pago = "000000000010200",
                    .liquido = "000000000010050",
                    .juros = "000000000000200"}}),
         kJuros},
        {"parcial", Caixa240({{.nosso = "000000000000101", .pago = "000000000006000", .liquido = "000000000005850"}}),
         kParcial},
        {"a outra", Caixa240({{.nosso = "000000000000102"}}), kSegunda},
        {"rejeição",
         Caixa240(
             {{.ocorrencia = "03", .nosso = "000000000000101", .pago = QString(15, '0'), .liquido = QString(15, '0')}}),
         kAberta},
        {"cortado", Cortado(Caixa240({paga})), kAberta, "trailer"},
    });
}

} // namespace retorno_bancos
