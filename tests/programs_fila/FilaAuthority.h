#pragma once
// The test authority of the NFC-e tests: the certificates and the fake tax server of
// tests/support, started once for the test program, the services file that points at it, and
// a company whose documents pass the schemas.

#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace filatest {

// A test authority's folder, its server started once for the test program: certs/ (password
// 1234) and server/ (port, requests, answers).
inline QString StartedAuthority(QTemporaryDir& dir, bool keepAlive)
{
    qputenv("MIRAV_FAKE_SERVER_IDLE", "120");
    // The certificates take seconds of key generation: made once beside the program for
    // every process of it (the script keeps a finished folder); each process keeps its own
    // server and request log.
    const QString shared = QCoreApplication::applicationDirPath() + "/fila-ssl-certs";
    QDir().mkpath(shared);
    {
        QLockFile lock(shared + "/.lock");
        lock.setStaleLockTime(300000);
        lock.lock();
        QProcess::execute("bash", {QStringLiteral(FILA_SSL_SUPPORT_DIR) + "/make_test_certs.sh", shared + "/certs"});
    }
    QFile::link(shared + "/certs", dir.path() + "/certs");
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (keepAlive) env.insert("MIRAV_FAKE_SERVER_KEEPALIVE", "1");
    else env.remove("MIRAV_FAKE_SERVER_KEEPALIVE");
    start.setProcessEnvironment(env);
    start.start("bash", {QStringLiteral(FILA_SSL_SUPPORT_DIR) + "/ssl_fixture.sh", "start", dir.path()});
    start.waitForFinished(-1);
    return dir.path();
}

inline void StopAuthority(const QString& folder)
{
    QProcess::execute("bash", {QStringLiteral(FILA_SSL_SUPPORT_DIR) + "/ssl_fixture.sh", "stop", folder});
}

// The authority whose every answer closes its connection.
inline QString Authority()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString f = StartedAuthority(dir, false);
        std::atexit([] { StopAuthority(dir.path()); });
        return f;
    }();
    return folder;
}

// The authority that keeps its connections open for the client's next request, as a real one.
inline QString KeptAuthority()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString f = StartedAuthority(dir, true);
        std::atexit([] { StopAuthority(dir.path()); });
        return f;
    }();
    return folder;
}

inline int PortOf(const QString& authority)
{
    return rtl::LoadFromFile(authority + "/server/port").value(0).trimmed().toInt();
}
inline int AuthorityPort() { return PortOf(Authority()); }

// The serial number of the company certificate, as nfe.ini names it.
inline QString CompanySerial()
{
    QProcess p;
    p.start("openssl", {"x509", "-in", Authority() + "/certs/empresa.pem", "-noout", "-serial"});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().mid(7);
}

// A services file of the homologation NFC-e of MT whose web services are under `url`: the
// answers of the test ("urn:fila:aut"), or the playing authority ("urn:fila:autoridade:aut").
inline void WriteServices(const QString& file, const QString& url, const QString& action)
{
    const QStringList lines = {"[NFCe_MT_H]",
                               "SoapAction=ACOES",
                               "URL-QRCode=https://mt.teste/qrcode",
                               "URL-ConsultaNFCe=https://mt.teste/consulta",
                               "NfeAutorizacao_4.00=" + url + "/aut",
                               "NfeConsultaProtocolo_4.00=" + url + "/sit",
                               "NfeRetAutorizacao_4.00=" + url + "/ret",
                               "[ACOES]",
                               "NfeAutorizacao_4.00=" + action + ":aut",
                               "NfeConsultaProtocolo_4.00=" + action + ":sit",
                               "NfeRetAutorizacao_4.00=" + action + ":sit"};
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
}

// The requests the server kept for one path.
inline QList<QJsonObject> Requests(const QString& path)
{
    QList<QJsonObject> out;
    const QDir folder(Authority() + "/server/requests");
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        if (o["path"].toString() == path) out << o;
    }
    return out;
}

// The company 1 of MT under the Simples, its state and city, the CFOP 5102, the tax tables 1
// (CSOSN 102) and 2 (CSOSN 500) of the groups 1 and 2, and the customer 7 of São Paulo.
inline void SeedNfceCompany(TDatabase* db)
{
    db->ExecSQL(
        "UPDATE EMPRESA SET RAZAO_SOCIAL = 'Padaria São João Ltda', FANTASIA = 'Pão & Cia', "
        "CNPJ = '11.222.333/0001-81', IE = '13.345.678-9', IM = '4567', CNAE_FISCAL_CODIGO = '1091-1/02', "
        "CRT = '1 - Simples Nacional', ENDERECO = 'Rua das Acácias', NR = '120A', COMPLEMENTO = 'Sala 2', "
        "BAIRRO = 'Centro', CIDADE = 'Cuiabá', ESTADO = 'MT', CEP = 78005000, TELEFONE = '(65) 3322-1100', "
        "EMPRESA_CONT_COD_IBGE = '5103403', EMPRESA_CAMINHONFE = 'c:\\rivurudi\\mirav\\nfe\\txt', SEMNCM = 'N', "
        "ANEXOII_SECAOI_TANELAI = '2,5' WHERE COD_EMPRESA = 1");
    db->ExecSQL("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('51', 'MT')");
    db->ExecSQL("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
    db->ExecSQL("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
    db->ExecSQL("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
    if (db->QueryValue("SELECT COUNT(*) FROM PAISES WHERE COD_PAIS = 1058").toInt() == 0)
        db->ExecSQL("INSERT INTO PAISES (COD_PAIS, NOME_PAIS) VALUES (1058, 'BRASIL')");
    db->ExecSQL(
        "INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5102', 'Venda de mercadoria adquirida de terceiros')");
    db->ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC, "
                "IMPOSTOS_MODBCST) VALUES (1, '0 - Nacional', '102', '', 17, 12, '3 - Valor', '4 - Margem')");
    db->ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST_IPI, ALIQ_DENTRO) "
                "VALUES (2, '2 - Estrangeira', '500', '99 - Outras', 17)");
    db->ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (1, 'PADARIA', 1)");
    db->ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (2, 'CESTAS', 2)");
    db->ExecSQL(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, ENDERECO_RESIDENCIAL, "
        "NR_RESIDENCIAL, REFERENCIA_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, CEP_RESIDENCIAL, CELULAR, EMAIL, "
        "COD_PAIS, CLI_SUBSTITUTO) VALUES (7, 'José da Silva | Filhos & Cia', 'FÍSICA', '529.982.247-25', "
        "'Av. Paulista', '1000', 'Apto 5', 'Bela Vista', '3550308', '01310-100', '(11) 98888-7777', "
        "'jose@exemplo.com.br', 1058, 'N')");
}

} // namespace filatest
