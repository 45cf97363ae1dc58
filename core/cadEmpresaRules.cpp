#include "core/cadEmpresaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace cadEmpresaRules {

namespace {

QStringList Latin(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts) l << QString::fromUtf8(t);
    return l;
}

} // namespace

const QList<QPair<QString, QString>>& LinesOfBusiness()
{
    static const QList<QPair<QString, QString>> lines = [] {
        QList<QPair<QString, QString>> l;
        const char* pairs[][2] = {
            {"Comércio", "COMÉRCIO"},
            {"Concessionária", "CONCESSIONÁRIA"},
            {"Joalheria", "JOALHERIA"},
            {"Hotel", "HOTEL"},
            {"Laboratório", "LABORATÓRIO"},
            {"Lanchonete", "LANCHONETE"},
            {"Locadora", "LOCADORA"},
            {"Loja de Roupa", "LOJA DE ROUPA"},
            {"Mercado", "MERCADO"},
            {"Oficina Mec.", "OFICINA MECÂNICA"},
            {"Sindicato", "SINDICATO"},
            {"Farmácia", "FARMÁCIA"},
            {"Rest. Popular", "RESTAURANTE POPULAR"},
            {"Caçambas", "CAÇAMBAS"},
            {"Celular", "CELULAR"},
            {"Ferragens", "FERRAGENS"},
            {"Lavanderia", "LAVANDERIA"},
            {"Estacionamento", "ESTACIONAMENTO"},
        };
        for (const auto& p : pairs) l.append({QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
        return l;
    }();
    return lines;
}

const QList<QPair<QString, QString>>& ServiceIdentifications()
{
    static const QList<QPair<QString, QString>> items = {
        {QStringLiteral("Nenhum"), QStringLiteral("N")}, {QStringLiteral("Mesa"), QStringLiteral("M")},
        {QStringLiteral("Cartão"), QStringLiteral("C")}, {QStringLiteral("Pulseira"), QStringLiteral("P")},
        {QStringLiteral("Venda"), QStringLiteral("V")},
    };
    return items;
}

const QStringList& States()
{
    static const QStringList l =
        Latin({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
               "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    return l;
}

const QStringList& TaxRegimes()
{
    static const QStringList l =
        Latin({"1 - SIMPLES NACIONAL", "1 - MEI", "2 - SIMPLES NACIONAL - EXCESSO DE SUBLIMITE DE RECEITA BRUTA",
               "3 - REGIME NORMAL. (V2.0)", "6 - MICROEMPRESÁRIO E EMPRESA DE PEQUENO PORTE "});
    return l;
}

const QStringList& SpecialTaxRegimes()
{
    static const QStringList l =
        Latin({"0 - NENHUM", "1 - MICRO EMPRESA MUNICIPAL", "2 - ESTIMATIVA", "3 - SOCIEDADE PROFISSIONAIS",
               "4 - COOPERATIVA", "5 - MICRO EMPRESARIO INDIVIDUAL", "6 - MICRO EMPRESARIO EMPRESA PP",
               "7 - LUCRO REAL", "8 - LUCRO PRESUMIDO", "9 - SIMPLES NACIONAL", "10 - IMUNE",
               "11 - EMPRESA INDIVIDUAL RELI", "12 - EMPRESA PP", "13 - MICRO EMPRESARIO", "14 - OUTROS"});
    return l;
}

const QStringList& NfseNatures()
{
    static const QStringList l = Latin({"01-TRIBUTAÇÃO NO MUNICÍPIO", "02-TRIBUTAÇÃO FORA DO NO MUNICÍPIO",
                                        "03-ISENÇÃO", "04-IMUNE", "05-EXIGIBILIDADE SUSPENSA POR DECISÃO JUDICIAL",
                                        "06-EXIGIBILIDADE SUSPENSA POR PROCESSO ADMINISTRATIVO"});
    return l;
}

const QStringList& NfseRates()
{
    static const QStringList l = Latin({"0,00", "2,00", "2,79", "3,35", "3,50", "3,84", "3,87", "4,00", "4,23", "4,26",
                                        "4,31", "4,61", "4,65", "5,00"});
    return l;
}

const QStringList& NfseEnvironments()
{
    static const QStringList l = Latin({"HOMOLOGAÇÃO", "PRODUÇÃO"});
    return l;
}

const QStringList& NfseRates2()
{
    static const QStringList l = [] {
        QStringList r = NfseRates();
        r.removeAll(QStringLiteral("3,35"));
        r.removeAll(QStringLiteral("4,00"));
        return r;
    }();
    return l;
}

const QStringList& RevenueBrackets()
{
    static const QStringList l = [] {
        auto money = [](int v) { return rtl::FormatFloat(QStringLiteral("#,##0.00"), v); };
        QStringList r{QStringLiteral("ATÉ ") + money(120000)};
        for (int upper = 240000; upper <= 2400000; upper += 120000)
            r << QStringLiteral("DE ") + money(upper - 120000) + QStringLiteral(" A ") + money(upper);
        return r;
    }();
    return l;
}

const QStringList& BracketRates()
{
    static const QStringList l =
        Latin({"1,25", "1,86", "2,33", "2,56", "2,58", "2,82", "2,84", "2,87", "3,07", "3,10",
               "3,38", "3,41", "3,45", "3,48", "3,51", "3,82", "3,85", "3,88", "3,91", "3,95"});
    return l;
}

QString RateOfBracket(const QString& bracket)
{
    const qsizetype i = RevenueBrackets().indexOf(bracket);
    return i < 0 ? QString() : BracketRates().at(i);
}

TLineRule LineRule(const QString& storedLine, bool editing)
{
    TLineRule r;
    if (storedLine.isEmpty() || storedLine == LinesOfBusiness().first().second) return r;
    if (storedLine == QStringLiteral("HOTEL")) {
        r.Containers = false;
        r.Places = false;
    } else if (storedLine == QStringLiteral("ESTACIONAMENTO")) {
    } else if (storedLine == QStringLiteral("CAÇAMBAS")) {
        r.HotelHours = false;
    } else {
        r.HotelHours = r.Containers = r.Places = false;
        r.ClearHotelHours = editing;
    }
    return r;
}

const QStringList& MainCfopColumns()
{
    static const QStringList l =
        Latin({"COD_CFOP", "COD_CFOP_COMPRA_DENTRO", "COD_CFOP_DEV_VENDA_DENTRO", "COD_CFOP_DEV_COMPRA_DENTRO",
               "COD_CFOP_VENDA_FORA", "COD_CFOP_COMPRA_FORA", "COD_CFOP_DEV_VENDA_FORA", "COD_CFOP_DEV_COMPRA_FORA"});
    return l;
}

TCfopExit CfopExit(const QString& text)
{
    const QString digits = FuncoesU::OnlyDigits(text);
    if (digits.isEmpty()) return TCfopExit::Nothing;
    return digits.length() == 4 ? TCfopExit::CheckTable : TCfopExit::OpenLookup;
}

QString CfopCode(const QString& text)
{
    const QString d = FuncoesU::OnlyDigits(text);
    return d.length() == 4 ? d.left(1) + QLatin1Char('.') + d.mid(1) : d;
}

bool InvalidCnpj(const QString& text)
{
    const QString d = FuncoesU::OnlyDigits(text);
    return !d.isEmpty() && !FuncoesU::IsValidCpfCnpj(d);
}

bool InvalidCpf(const QString& text) { return InvalidCnpj(text); }

QString AccountTaxId(const QString& text)
{
    const QString t = text.trimmed();
    const QString d = FuncoesU::OnlyDigits(t);
    bool onlyPunctuated = true;
    for (QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/'))
            onlyPunctuated = false;
    if (!onlyPunctuated) return text;
    if (d.length() == 11) return FuncoesU::FormatCpf(d);
    if (d.length() == 14) return FuncoesU::FormatCnpj(d);
    return text;
}

QString MaskedTaxId(const QString& text)
{
    if (text.length() == 11) return FuncoesU::FormatCpf(text);
    if (text.length() == 14) return FuncoesU::FormatCnpj(text);
    return text;
}

const QStringList& AccountTypes()
{
    static const QStringList l = Latin({"CONTA CORRENTE", "CONTA POUPANÇA"});
    return l;
}

const QStringList& BoletoBanks()
{
    static const QStringList l =
        Latin({"BANCO BANESTES", "BANCO BANRISUL", "BANCO BICBANCO", "BANCO BRADESCO", "BANCO COOPERATIVO DO BRASIL",
               "BANCO DO BRASIL", "BANCO DO NORDESTE", "BANCO MERCANTIL", "BANCO SANTANDER", "BANCO SICREDI",
               "BRB BANCO DE BRASÍLIA", "CAIXA ECONÔNICA", "CAIXA SICOB", "HSBC", "ITAÚ"});
    return l;
}

const QStringList& BoletoKinds()
{
    static const QStringList l = Latin({"99",  "AP",  "CH",  "DM", "DMI", "DR",  "DS", "DSI", "FAT", "LC", "ME", "NCC",
                                        "NCE", "NCI", "NCR", "ND", "NP",  "NPR", "NS", "PC",  "RC",  "TM", "TS"});
    return l;
}

TBoletoPreset BoletoPreset(const QString& bank, const QString& especie, const QString& carteira)
{
    TBoletoPreset p;
    p.Especie = especie.isEmpty() ? QStringLiteral("DM") : especie;
    p.Carteira = carteira.isEmpty() ? QStringLiteral("09") : carteira;
    p.LocalPagamento = QStringLiteral("PAGAR PREFERENCIALMENTE NAS AGÊNCIAS DO ") + bank;
    return p;
}

// One list with the schema tool, which encrypts the values older versions kept in clear.
const QStringList& SecretColumns() { return dbsecurity::CompanySecretColumns(); }

QString SecretText(const QString& stored)
{
    return rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
}

QString SecretStored(const QString& text) { return rvd::EncryptSecret(text); }

const char* const kCompanyHasDocuments = "Empresa possui movimentação e não pode ser excluída!";

bool CompanyHasDocuments(TDatabase& db, int companyCode)
{
    for (const char* table : {"VENDA", "CAD_NFE"}) {
        const QVariant hit = db.QueryValue(
            QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE COD_EMPRESA = :pEmpresa").arg(QLatin1String(table)),
            {companyCode});
        if (hit.isValid() && !hit.isNull()) return true;
    }
    return false;
}

void DeleteCompany(TDatabase& db, int companyCode)
{
    TTransactionGuard guard(&db, QStringLiteral("exclusão da empresa"));
    db.ExecSQL(QStringLiteral("DELETE FROM CONTAS_EMPRESAS WHERE COD_EMPRESA = :pEmpresa"), {companyCode});
    db.ExecSQL(QStringLiteral("DELETE FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"), {companyCode});
    guard.Commit();
}

void SaveWithSettingsFile(TDatabase& db, const QString& folder, int companyCode,
                          const std::function<void(const QString& scratchFolder)>& write,
                          const std::function<void()>& post)
{
    const QString target = FuncoesU::IniFiscalPath(folder, companyCode);
    const QString name = QFileInfo(target).fileName();
    // The scratch folder lies inside the working folder, so the move is a rename on one disk.
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral(".gravando-XXXXXX")));
    if (!scratch.isValid())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar as configurações fiscais em %1.").arg(folder));
    const QString written = scratch.filePath(name);
    QByteArray before;
    const bool existed = QFileInfo(target).isFile();
    if (existed) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly) || !QFile::copy(target, written))
            throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(target));
        before = old.readAll();
    }
    write(scratch.path());

    TTransactionGuard guard(&db, QStringLiteral("gravação da empresa"));
    post();
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) != 0)
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(target));
    try {
        guard.Commit();
    } catch (...) {
        // The row stays as it was: so does the file.
        if (existed) {
            QFile back(target);
            if (back.open(QIODevice::WriteOnly | QIODevice::Truncate)) back.write(before);
        } else {
            QFile::remove(target);
        }
        throw;
    }
}

std::optional<TPointsFirm> FindPointsFirm(TZConnection& connection, TZQuery& query, const QString& cnpj)
{
    TZSession session(connection);
    query.Connection = &connection;
    query.Close();
    query.SQL = {QStringLiteral("select * from empresa"), QStringLiteral("where empresa_cnpj=:pCnpj"),
                 QStringLiteral("order by empresa_id")};
    query.ParamByName(QStringLiteral("pCnpj")).SetAsString(FuncoesU::OnlyDigits(cnpj));
    query.Open();
    std::optional<TPointsFirm> firm;
    if (!query.IsEmpty()) {
        firm = TPointsFirm{query.AsInteger(QStringLiteral("empresa_id")),
                           query.AsString(QStringLiteral("empresa_fantasia")),
                           query.AsFloat(QStringLiteral("empresa_percentual"))};
    }
    query.Close();
    return firm;
}

int RegisterPointsFirm(TZConnection& connection, TZQuery& query, const QString& fantasia, const QString& cnpj,
                       double percentual)
{
    TZSession session(connection);
    query.Connection = &connection;
    query.Close();
    query.SQL = {
        QStringLiteral("insert into empresa (empresa_fantasia, empresa_cnpj, empresa_plano, empresa_percentual)"),
        QStringLiteral("values (:pFantasia, :pCnpj, 'PRO', :pPercentual)")};
    query.ParamByName(QStringLiteral("pFantasia")).SetAsString(fantasia);
    query.ParamByName(QStringLiteral("pCnpj")).SetAsString(FuncoesU::OnlyDigits(cnpj));
    query.ParamByName(QStringLiteral("pPercentual")).SetAsFloat(percentual);
    query.ExecSQL();
    const int id = int(query.LastInsertId());
    // Read back what was written.
    query.SQL = {QStringLiteral("select * from empresa"), QStringLiteral("where empresa_id=:pId")};
    query.ParamByName(QStringLiteral("pId")).SetAsInteger(id);
    query.Open();
    if (query.IsEmpty()) throw rtl::Exception(QStringLiteral("A empresa não foi gravada no cadastro de pontos."));
    query.Close();
    return id;
}

void UpdatePointsFirm(TZConnection& connection, TZQuery& query, int id, double percentual)
{
    TZSession session(connection);
    query.Connection = &connection;
    query.Close();
    query.SQL = {QStringLiteral("update empresa set empresa_percentual=:pPercentual"),
                 QStringLiteral("where empresa_id=:pId")};
    query.ParamByName(QStringLiteral("pPercentual")).SetAsFloat(percentual);
    query.ParamByName(QStringLiteral("pId")).SetAsInteger(id);
    query.ExecSQL();
    if (query.RowsAffected() < 1)
        throw rtl::Exception(QStringLiteral("A empresa não está no cadastro de pontos desta instalação."));
}

} // namespace cadEmpresaRules
