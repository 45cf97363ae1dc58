// Publishing boletos on the site against an in-memory site (remote rows and FTP folder): counts,
// marks, the customer look-up, random file names, refreshes, and the failures that must leave
// the site and the local marks in agreement.

#include "FinanceStation.h"
#include "finance/receivables/BoletoPublica.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boleto_publica {

namespace B = BoletoPublica;
using rtl::Currency;

class TSiteMemoria : public B::TSite {
public:
    QMap<QString, int> Clientes;     // formatted document (or "name|document") -> id
    QMap<int, B::TLinhaSite> Linhas; // by receber_id
    QSet<QString> Arquivos;          // the FTP folder
    QStringList Enviados;            // names uploaded, in order
    bool FalhaUpload = false, FalhaDelete = false, FalhaInsert = false;

    std::optional<int> Customer(const QString& doc, const std::optional<QString>& nome) override
    {
        const QString k = nome ? *nome + "|" + doc : doc;
        return Clientes.contains(k) ? std::optional<int>(Clientes.value(k)) : std::nullopt;
    }
    QString Link(int rec) override { return Linhas.value(rec).Link; }
    void Insert(const B::TLinhaSite& l) override
    {
        if (FalhaInsert) throw rtl::Exception("falha no banco do site");
        Linhas.insert(l.RecCodigo, l);
    }
    void Refresh(int rec, rtl::TDateTime v, Currency valor, Currency pago) override
    {
        Linhas[rec].Vencimento = v, Linhas[rec].Valor = valor, Linhas[rec].Pago = pago;
    }
    void Delete(int rec) override { Linhas.remove(rec); }
    bool Upload(const QString& local, const QString& nome) override
    {
        if (FalhaUpload || !QFile::exists(local)) return false;
        Arquivos.insert(nome);
        Enviados << nome;
        return true;
    }
    bool DeleteFile(const QString& nome) override
    {
        if (FalhaDelete) return false;
        return Arquivos.remove(nome);
    }
};

class BoletoPublicaDb : public ::testing::Test {
protected:
    TFinanceStation st;
    TSiteMemoria site;
    QTemporaryDir pasta;

    void SetUp() override
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (1, 'MARIA SILVA', '529.982.247-25')");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (2, 'JOSE', '123.456.789-00')"); // invalid
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (3, 'ANA', '11222333000181')");
        site.Clientes.insert("529.982.247-25", 10);
        site.Clientes.insert("JOSE|123.456.789-00", 20);
        for (int rec : {1, 2, 3, 4, 5}) {
            const int cliente = rec <= 2 ? 1 : rec - 1;
            const QString pdf = pasta.path() + QString("/MARIA_%1.pdf").arg(rec);
            QFile f(pdf);
            if (rec != 5) {
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("%PDF-1.4");
            }
            st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, REC_CODIGO, BOLETO_NOSSONUMERO, BOLETO_CAMINHO, "
                    "BOLETO_LINHADIGITAVEL) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {rec, rec, 100 + rec, pdf, QString("23790.%1").arg(rec)});
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, DT_VENCIMENTO, "
                    "BOLETO_CODIGO) VALUES (?, ?, 100, 100, 'N', '2030-04-10', ?)",
                    {rec, cliente == 4 ? 1 : cliente, rec});
        }
        st.Exec("UPDATE RECEBER SET COD_CLIENTE = 3 WHERE REC_CODIGO = 4"); // not on the site
    }
    QString Marcas(int rec)
    {
        return st
            .Value(
                "SELECT COALESCE(RECEBER_UPLOAD, '-') || '/' || COALESCE(RECEBER_UPLOAD_PAGO, '-') FROM RECEBER WHERE "
                "REC_CODIGO = ?",
                {rec})
            .toString();
    }
    static QList<B::TParcela> Linhas(const QList<int>& recs, double divida = 100, double recebido = 0)
    {
        QList<B::TParcela> out;
        for (int r : recs) out << B::TParcela{r, Currency(divida), Currency(recebido)};
        return out;
    }
};

TEST_F(BoletoPublicaDb, PublishesRefreshesAndSkips)
{
    // 1, 2: a known customer; 3: invalid number, found by name and number; 4: not on the site;
    // 5: its PDF was deleted.
    const B::TResultado r = B::Send(st.Db(), site, Linhas({1, 2, 3, 4, 5}), "https://site.example");
    EXPECT_EQ(r.Contados, 3);
    EXPECT_EQ(B::SentMessage(r.Contados), "3 Boleto(s) Transmitido/Atualizado(s)!");
    EXPECT_EQ(r.Avisos, QStringList({QString::fromUtf8("Cliente não encontrado no administrador!")}));
    EXPECT_EQ(site.Enviados.size(), 3);
    for (int rec : {1, 2, 3}) EXPECT_EQ(Marcas(rec), QString::fromUtf8("SIM/NÃO")) << rec;
    EXPECT_EQ(Marcas(4), "-/-");
    EXPECT_EQ(Marcas(5), "-/-");
    EXPECT_EQ(site.Linhas.value(1).Cliente, 10);
    EXPECT_EQ(site.Linhas.value(3).Cliente, 20);
    EXPECT_EQ(site.Linhas.value(2).LinhaDigitavel, "23790.2");
    EXPECT_EQ(site.Linhas.value(1).Valor, Currency(100));
    // The names are random, all different, and carry nothing of the customer: 32 hexadecimal
    // digits hold no name (the local file's "MARIA_1.pdf" included), and the same boleto sent
    // again gets another one, so none is made from its number or its customer.
    const QRegularExpression forma("^[0-9a-f]{32}\\.pdf$");
    for (const QString& n : site.Enviados) EXPECT_TRUE(forma.match(n).hasMatch()) << n.toStdString();
    EXPECT_EQ(QSet<QString>(site.Enviados.begin(), site.Enviados.end()).size(), 3);
    EXPECT_EQ(site.Linhas.value(1).Link, "https://site.example/boletos/" + site.Enviados.first());

    // Settled afterwards: refreshed to the amount received, no new upload.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = 1");
    const B::TResultado again = B::Send(st.Db(), site, Linhas({1}, 100, 102), "https://site.example");
    EXPECT_EQ(again.Contados, 1);
    EXPECT_EQ(site.Enviados.size(), 3);
    EXPECT_EQ(site.Linhas.value(1).Pago, Currency(102));
    EXPECT_EQ(Marcas(1), "SIM/SIM");
    EXPECT_EQ(B::Send(st.Db(), site, {}, "https://site.example").Contados, 0);

    // Taken off and sent again, a boleto gets a new random name.
    const QString primeiro = site.Enviados.at(1);
    EXPECT_EQ(B::Remove(st.Db(), site, {2}).Contados, 1);
    EXPECT_EQ(B::Send(st.Db(), site, Linhas({2}), "https://site.example").Contados, 1);
    ASSERT_EQ(site.Enviados.size(), 4);
    EXPECT_TRUE(forma.match(site.Enviados.last()).hasMatch());
    EXPECT_NE(site.Enviados.last(), primeiro);
}

TEST_F(BoletoPublicaDb, FailuresKeepTheSiteAndTheMarksInAgreement)
{
    B::Send(st.Db(), site, Linhas({1}), "https://site.example");
    const QString publicado = site.Enviados.first();

    // A failed delete keeps the remote row and the marks, so a later run retries.
    site.FalhaDelete = true;
    B::TResultado r = B::Remove(st.Db(), site, {1});
    EXPECT_EQ(r.Contados, 0);
    EXPECT_EQ(r.Avisos, QStringList({"Falha ao remover o arquivo!"}));
    EXPECT_TRUE(site.Linhas.contains(1));
    EXPECT_EQ(Marcas(1), QString::fromUtf8("SIM/NÃO"));
    site.FalhaDelete = false;
    r = B::Remove(st.Db(), site, {1});
    EXPECT_EQ(B::RemovedMessage(r.Contados), "1 Boleto(s) Removido(s)!");
    EXPECT_FALSE(site.Arquivos.contains(publicado)); // exactly the published file
    EXPECT_FALSE(site.Linhas.contains(1));
    EXPECT_EQ(Marcas(1), "-/-");

    // A failed insert after the upload takes the file off the site again.
    site.FalhaInsert = true;
    r = B::Send(st.Db(), site, Linhas({2}), "https://site.example");
    EXPECT_EQ(r.Contados, 0);
    EXPECT_TRUE(site.Arquivos.isEmpty());
    EXPECT_EQ(Marcas(2), "-/-");
    site.FalhaInsert = false;

    // A failed upload stops the run.
    site.FalhaUpload = true;
    r = B::Send(st.Db(), site, Linhas({2, 3}), "https://site.example");
    EXPECT_TRUE(r.Interrompido);
    EXPECT_EQ(r.Avisos, QStringList({"Falha ao enviar o arquivo!"}));
    EXPECT_EQ(Marcas(3), "-/-");
}

} // namespace boleto_publica
