#include "services/stays/EntradaVeiculosRules.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"
#include "services/stays/SaleDocumentParking.h"
#include "services/stays/StaysRows.h"

#include <optional>
#include <utility>

namespace EntradaVeiculosRules {

namespace {

constexpr qint64 kMsDay = 86400000;
const QDate kDayZero(1899, 12, 30);

QString Utf(const char* s) { return QString::fromUtf8(s); }

// The inspection row's columns besides the checklist, in the order the statements bind them.
const QStringList& EntryColumns()
{
    static const QStringList c{QStringLiteral("ENTVEIC_COMPANHIA"),   QStringLiteral("ENTVEIC_AUTORIZADORETURAR"),
                               QStringLiteral("ENTVEIC_TIPOVEICULO"), QStringLiteral("ENTVEIC_FABRICANTE"),
                               QStringLiteral("ENTVEIC_MODELO"),      QStringLiteral("ENTVEIC_PLACA"),
                               QStringLiteral("ENTVEIC_ANO"),         QStringLiteral("ENTVEIC_COR"),
                               QStringLiteral("ENTVEIC_HODOMETRO"),   QStringLiteral("ENTVEIC_SEGURO"),
                               QStringLiteral("ENTVEIC_VOO"),         QStringLiteral("ENTVEIC_PESSOASBUSCAR"),
                               QStringLiteral("ENTVEIC_DEIXOUCHAVE")};
    return c;
}

QVariant TextOrNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

QVariant IntOrNull(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::Int));
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(t));
    return v;
}

QVariant DoubleOrNull(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::Double));
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número válido").arg(t));
    return v;
}

// The columns' values of an entry, in EntryColumns' order, then the checklist's pairs.
QVariantList EntryValues(const TEntry& e)
{
    QVariantList v{TextOrNull(e.Companhia),
                   TextOrNull(e.Autorizado),
                   TextOrNull(e.Tipo),
                   TextOrNull(e.Fabricante),
                   TextOrNull(e.Modelo),
                   TextOrNull(e.Placa),
                   IntOrNull(e.Ano),
                   TextOrNull(e.Cor),
                   DoubleOrNull(e.Hodometro),
                   TextOrNull(e.Seguro),
                   e.Voo.isValid() ? QVariant(QDateTime(kDayZero, e.Voo)) : QVariant(QMetaType(QMetaType::QDateTime)),
                   IntOrNull(e.Pessoas),
                   TextOrNull(e.DeixouChave)};
    for (const TCheck& c : e.Checks) v << TextOrNull(c.State) << TextOrNull(c.Obs);
    return v;
}

QStringList AllEntryColumns()
{
    QStringList c = EntryColumns();
    for (int i = 0; i < kItems; ++i) c << StateColumn(i) << ObsColumn(i);
    return c;
}

QVariantMap RowOf(TQuery& q)
{
    QVariantMap row;
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField* f = q.Fields(i);
        QVariant v = f->IsNull() ? QVariant() : f->Value();
        // Moments as date-times, whatever the column's kind.
        if (!v.isNull() && (f->DataType() == ftDateTime || f->DataType() == ftDate || f->DataType() == ftTime) &&
            v.typeId() != QMetaType::QDateTime)
            v = rtl::DateTimeToQDateTime(f->AsDateTime());
        row.insert(f->FieldName().toUpper(), v);
    }
    return row;
}

QString Field(const QVariantMap& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

} // namespace

const std::array<TItemInfo, kItems>& Checklist()
{
    static const std::array<TItemInfo, kItems> items = [] {
        const QString ex = Existente(), na = NaoAplicavel();
        const QString g1 = Utf("1 - Equipamentos obrigatórios");
        const QString p1 = Utf("1 - Equipamenos");
        return std::array<TItemInfo, kItems>{{
            {QStringLiteral("1_1"), g1, QStringLiteral("Chave de rodas"), ex, p1, QStringLiteral("Chave de rodas")},
            {QStringLiteral("1_2"), g1, QStringLiteral("Estepe"), ex, p1, QStringLiteral("Estepe")},
            {QStringLiteral("1_3"), g1, QStringLiteral("Extintor"), ex, p1, QStringLiteral("Extintor")},
            {QStringLiteral("1_4"), g1, QStringLiteral("Macaco"), ex, p1, QStringLiteral("Macaco")},
            {QStringLiteral("1_5"), g1, Utf("Triângulo"), ex, p1, Utf("Triângulo")},
            {QStringLiteral("2_1"), QStringLiteral("2 - Pintura"), QStringLiteral("Mancha / Queimado"), na,
             QStringLiteral("2 - Pintura"), QStringLiteral("Mancha/queimada")},
            {QStringLiteral("3_1"), QStringLiteral("3 - Lataria"), QStringLiteral("Amassada / Riscada"), na,
             QStringLiteral("3 - Lataria"), QStringLiteral("Amassada/riscada")},
            {QStringLiteral("4_1"), QStringLiteral("4 - Pneus"), QStringLiteral("Desgastado / Corte"), na,
             QStringLiteral("4 - Pneus"), QStringLiteral("Desgastado/corte")},
            {QStringLiteral("5_1"), QStringLiteral("5 - Rodas"), QStringLiteral("Amassada / Riscada"), na,
             QStringLiteral("5 - Rodas"), QStringLiteral("Amassada/riscada")},
            {QStringLiteral("6_1"), QStringLiteral("6 - Bancos"), QStringLiteral("Rasgado / Quebradp"), na,
             QStringLiteral("6 - Bancos"), QStringLiteral("Rasgado/quebrado")},
            {QStringLiteral("7_1"), QStringLiteral("7 - Vidros"), QStringLiteral("Trincado / Quebrado"), na,
             QStringLiteral("7 - Vidros"), QStringLiteral("Trincado/quebrado")},
            {QStringLiteral("8_1"), QStringLiteral("8 - Outros"), Utf("Objetos no Interor do Veículo"), na,
             QStringLiteral("8 - Outros"), Utf("Objetos no interior do veículo")},
        }};
    }();
    return items;
}

QString StateColumn(int item) { return QStringLiteral("ENTVEIC_%1_EXISTENTE").arg(Checklist().at(size_t(item)).Code); }
QString ObsColumn(int item) { return QStringLiteral("ENTVEIC_%1_OBS").arg(Checklist().at(size_t(item)).Code); }

const QString& Existente()
{
    static const QString s = QStringLiteral("EXISTENTE");
    return s;
}
const QString& NaoExistente()
{
    static const QString s = Utf("NÃO EXISTENTE");
    return s;
}
const QString& NaoAplicavel()
{
    static const QString s = Utf("NÃO APLICÁVEL");
    return s;
}
const QStringList& States()
{
    static const QStringList s{Existente(), NaoExistente(), NaoAplicavel()};
    return s;
}

QString ShownState(const QString& stored)
{
    return stored == Existente() || stored == NaoExistente() ? stored : NaoAplicavel();
}

QString PrintedState(const QString& stored)
{
    if (stored == Existente()) return QStringLiteral("SIM");
    if (stored == NaoExistente()) return Utf("NÃO");
    return QStringLiteral("N/A");
}

const QStringList& VehicleTypes()
{
    static const QStringList t{QStringLiteral("BARCO"),     QStringLiteral("MOTO"),  QStringLiteral("CARRO"),
                               QStringLiteral("CAMIONETE"), Utf("CAMINHÃO"),         Utf("ÔNIBUS"),
                               Utf("UTILITÁRIO"),           QStringLiteral("OUTROS")};
    return t;
}

bool Monthly(rtl::Currency rate) { return rate >= rtl::Currency(100); }

QString ScreenRateCaption(rtl::Currency rate)
{
    return Monthly(rate) ? QStringLiteral("Valor Mensal*:") : Utf("Valor Diária*:");
}

QString FormRateCaption(rtl::Currency rate)
{
    return Monthly(rate) ? QStringLiteral("Vlr.Mensal:") : Utf("Vlr. Diária:");
}

std::optional<TCharge> Charge(const QDateTime& entrada, const QDateTime& now, rtl::Currency rate)
{
    // Days with four decimals, cut (not rounded) from the milliseconds elapsed.
    const rtl::Currency days = rtl::Currency::FromRaw(entrada.msecsTo(now) * 10000 / kMsDay);
    if (days <= rtl::Currency(1)) return std::nullopt;
    rtl::Currency q = days;
    if (Monthly(rate)) {
        // The average month of the Gregorian year.
        q = days / rtl::Currency(30.4375);
        if (q < rtl::Currency(1)) q = rtl::Currency(1);
    }
    return TCharge{q, rtl::RoundCents(rate * q)};
}

QVariant Description(const QString& type, const QString& manufacturer, const QString& model, const QString& plate)
{
    QString d = type.trimmed();
    if (!manufacturer.trimmed().isEmpty()) d = (d + QLatin1Char(' ') + manufacturer).trimmed();
    if (!model.trimmed().isEmpty()) d = (d + QLatin1Char(' ') + model).trimmed();
    if (!plate.trimmed().isEmpty()) d = (d + QStringLiteral(" - ") + plate).trimmed();
    return d.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d);
}

TEntry NewEntry(const QDateTime& now)
{
    TEntry e;
    e.Entrada = now;
    e.Volta = now;
    e.Tipo = QStringLiteral("CARRO");
    e.Seguro = QStringLiteral("SIM");
    for (int i = 0; i < kItems; ++i) e.Checks[size_t(i)].State = Checklist()[size_t(i)].Default;
    return e;
}

TSession CurrentSession()
{
    TSession s;
    if (!dadosF) return s;
    if (dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("COD_CFOP")); f && !f->IsNull())
            s.Cfop = f->Value();
    if (dadosF->qryECF && dadosF->qryECF->Active())
        if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull()) s.Ecf = f->Value();
    if (dadosF->UserCode > 0) s.User = dadosF->UserCode;
    return s;
}

std::optional<TEntry> Load(TDatabase& db, int sale)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT E.*, V.COD_CLIENTE, V.NOTA_DT_ENTRADA, V.OBSERVACAO, V.NF, I.INICIO, I.VL_UNIT, I.NR_VAGA, I.QTDE, "
        "C.FANTASIA, C.NOME_RAZAO FROM CAD_ENTVEIC E JOIN VENDA V ON V.NOTA_FISCAL = E.NOTA_FISCAL LEFT JOIN VENDAITEM "
        "I ON "
        "I.NOTA_FISCAL = E.NOTA_FISCAL AND I.COD_VENDAITEM = E.COD_VENDAITEM LEFT JOIN CLIENTES C ON C.COD_CLIENTE = "
        "V.COD_CLIENTE WHERE E.NOTA_FISCAL = :pNOTA ORDER BY E.ENTVEIC_CODIGO DESC"));
    q.ParamByName(QStringLiteral("pNOTA")).SetAsInteger(sale);
    q.Open();
    if (q.Eof()) return std::nullopt;
    const StaysRows::TRow r(q);
    TEntry e;
    e.Sale = sale;
    e.Customer = r.Value("COD_CLIENTE").isNull() ? -1 : r.Int("COD_CLIENTE");
    // Without a trade name the box shows the name: an empty box would refuse the save.
    e.CustomerName = r.Text("FANTASIA").trimmed().isEmpty() ? r.Text("NOME_RAZAO") : r.Text("FANTASIA");
    e.Companhia = r.Text("ENTVEIC_COMPANHIA");
    e.Autorizado = r.Text("ENTVEIC_AUTORIZADORETURAR");
    e.Tipo = r.Text("ENTVEIC_TIPOVEICULO");
    e.Fabricante = r.Text("ENTVEIC_FABRICANTE");
    e.Modelo = r.Text("ENTVEIC_MODELO");
    e.Placa = r.Text("ENTVEIC_PLACA");
    e.Ano = r.Text("ENTVEIC_ANO");
    e.Cor = r.Text("ENTVEIC_COR");
    e.Hodometro = r.Value("ENTVEIC_HODOMETRO").isNull() ? QString() : QString::number(r.Double("ENTVEIC_HODOMETRO"));
    e.Seguro = r.Text("ENTVEIC_SEGURO") == QLatin1String("SIM") ? QStringLiteral("SIM") : Utf("NÃO");
    const QString chave = r.Text("ENTVEIC_DEIXOUCHAVE");
    e.DeixouChave = chave == QLatin1String("SIM") || chave == Utf("NÃO") ? chave : QString();
    e.Pessoas = r.Text("ENTVEIC_PESSOASBUSCAR");
    e.Voo = r.Time("ENTVEIC_VOO");
    e.Entrada = r.Date("INICIO");
    e.Volta = r.Date("NOTA_DT_ENTRADA");
    e.Rate = r.Money("VL_UNIT");
    e.Vaga = r.Int("NR_VAGA");
    e.Quantity = r.Value("QTDE").isNull() ? 1 : r.Double("QTDE");
    e.Number = r.Value("NF").toLongLong();
    e.Obs = r.Text("OBSERVACAO");
    for (int i = 0; i < kItems; ++i) {
        e.Checks[size_t(i)].State = ShownState(r.Text(StateColumn(i).toLatin1().constData()));
        e.Checks[size_t(i)].Obs = r.Text(ObsColumn(i).toLatin1().constData());
    }
    return e;
}

int Save(TDatabase& db, TEntry& entry, const TSession& session)
{
    // Every value is read before anything is written.
    const QVariantList values = EntryValues(entry);
    SaleDocumentSave::TParkingSale s;
    s.Customer = entry.Customer > 0 ? QVariant(entry.Customer) : QVariant();
    s.Entrada = entry.Entrada;
    s.Volta = entry.Volta;
    s.Rate = entry.Rate;
    s.Observacao = TextOrNull(entry.Obs);
    s.Placa = TextOrNull(entry.Placa);
    s.Servico = Description(entry.Tipo, entry.Fabricante, entry.Modelo, entry.Placa);
    s.Vaga = entry.Vaga;
    s.Cfop = session.Cfop;
    s.Ecf = session.Ecf;
    s.User = session.User;
    const QStringList columns = AllEntryColumns();

    TTransactionGuard guard(&db, QStringLiteral("ENTRADA_VEICULOS"));
    if (entry.Sale <= 0) {
        const SaleDocumentSave::TParkingNew n = SaleDocumentSave::InsertParking(db, s);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        QVariantList params{n.Sale};
        params << values;
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_ENTVEIC (NOTA_FISCAL, COD_VENDAITEM, %1) VALUES (?, 1, %2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   params);
        guard.Commit();
        entry.Sale = n.Sale;
        entry.Number = n.Number;
        return n.Sale;
    }
    if (!SaleDocumentSave::UpdateParking(db, entry.Sale, s))
        throw rtl::Exception(QStringLiteral("A entrada %1 não existe mais.").arg(entry.Sale));
    QVariantList params = values;
    params << entry.Sale;
    db.ExecSQL(QStringLiteral("UPDATE CAD_ENTVEIC SET %1 = ? WHERE NOTA_FISCAL = ?")
                   .arg(columns.join(QStringLiteral(" = ?, "))),
               params);
    guard.Commit();
    return entry.Sale;
}

int EarlierEntries(TDatabase& db, int customer)
{
    return db
        .QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_ENTVEIC E JOIN VENDA V ON V.NOTA_FISCAL = E.NOTA_FISCAL "
                                   "WHERE V.COD_CLIENTE = ? AND V.EXCLUIDO IS NULL"),
                    {customer})
        .toInt();
}

QList<TPlate> Plates(TDatabase& db, int customer)
{
    QList<TPlate> out;
    StaysRows::ForEach(db,
                       QStringLiteral("SELECT V.PLACA, E.ENTVEIC_MODELO, MAX(V.NOTA_FISCAL) AS NOTA FROM CAD_ENTVEIC E "
                                      "JOIN VENDA V ON V.NOTA_FISCAL = E.NOTA_FISCAL WHERE V.COD_CLIENTE = :pCliente "
                                      "AND V.EXCLUIDO IS NULL GROUP BY V.PLACA, E.ENTVEIC_MODELO ORDER BY 2, 1"),
                       {{QStringLiteral("pCliente"), customer}}, [&](const StaysRows::TRow& r) {
                           out << TPlate{r.Text("PLACA"), r.Text("ENTVEIC_MODELO"), r.Int("NOTA")};
                       });
    return out;
}

std::optional<TFinalValue> FinalValue(TDatabase& db, int sale)
{
    std::optional<TFinalValue> out;
    StaysRows::ForEach(db,
                       QStringLiteral("SELECT V.TOTAL_LIQUIDO, I.DESCONTO FROM VENDA V LEFT JOIN VENDAITEM I ON "
                                      "I.NOTA_FISCAL = V.NOTA_FISCAL AND I.COD_VENDAITEM = 1 WHERE V.NOTA_FISCAL = "
                                      ":pNota"),
                       {{QStringLiteral("pNota"), sale}}, [&](const StaysRows::TRow& r) {
                           const rtl::Currency liquido = r.Money("TOTAL_LIQUIDO"), desconto = r.Money("DESCONTO");
                           out = TFinalValue{liquido + desconto, desconto, liquido};
                       });
    return out;
}

bool UpdateCharge(TDatabase& db, int sale, const QDateTime& now)
{
    std::optional<TCharge> charge;
    StaysRows::ForEach(db,
                       QStringLiteral("SELECT V.DT_VENDA, V.BO_ORCAMENTO, I.VL_UNIT FROM VENDA V JOIN VENDAITEM I ON "
                                      "I.NOTA_FISCAL = V.NOTA_FISCAL AND I.COD_VENDAITEM = 1 WHERE V.NOTA_FISCAL = "
                                      ":pNota"),
                       {{QStringLiteral("pNota"), sale}}, [&](const StaysRows::TRow& r) {
                           if (r.Text("BO_ORCAMENTO") == QLatin1String("S") && r.Date("DT_VENDA").isValid())
                               charge = Charge(r.Date("DT_VENDA"), now, r.Money("VL_UNIT"));
                       });
    if (!charge) return false;
    TTransactionGuard guard(&db, QStringLiteral("DIARIA_ESTACIONAMENTO"));
    SaleDocumentSave::WriteParkingCharge(db, sale, 1, charge->Quantity, charge->Value);
    guard.Commit();
    return true;
}

rtl::Currency NetOf(rtl::Currency bruto, rtl::Currency desconto) { return bruto - desconto; }

void Checkout(TDatabase& db, int sale, rtl::Currency discount, const QDateTime& exit)
{
    TTransactionGuard guard(&db, QStringLiteral("VALOR_FINAL"));
    SaleDocumentSave::ParkingCheckout(db, sale, discount, exit);
    guard.Commit();
}

QVariantMap FormRow(TDatabase& db, int sale)
{
    if (sale <= 0) return {};
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT E.* FROM CAD_ENTVEIC E WHERE E.NOTA_FISCAL = :pNOTA"));
    q.ParamByName(QStringLiteral("pNOTA")).SetAsInteger(sale);
    q.Open();
    if (q.Eof()) return {};
    QVariantMap row = RowOf(q);
    // The sale, the entry's line and the customer as the document reads them; null where absent.
    auto moment = [](const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(); };
    auto text = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
    const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(db, sale);
    if (!doc) return row;
    const SaleDocument::THeader& h = doc->Header;
    row.insert(QStringLiteral("NOTA_DT_ENTRADA"), moment(h.NotaDtEntrada));
    row.insert(QStringLiteral("DT_VENDA"), moment(h.DtVenda));
    row.insert(QStringLiteral("BO_ORCAMENTO"), text(h.BoOrcamento));
    row.insert(QStringLiteral("TOTAL_BRUTO"), double(h.TotalBruto));
    row.insert(QStringLiteral("DESCONTO_PRODUTOS"), double(h.DescontoProdutos));
    row.insert(QStringLiteral("TOTAL_LIQUIDO"), double(h.TotalLiquido));
    row.insert(QStringLiteral("OBSERVACAO"), text(h.Observacao));
    row.insert(QStringLiteral("NF"), h.Nf);
    const SaleDocument::TLine* line = doc->Line(row.value(QStringLiteral("COD_VENDAITEM")).toInt());
    row.insert(QStringLiteral("INICIO"), line ? moment(line->Inicio) : QVariant());
    row.insert(QStringLiteral("FIM"), line ? moment(line->Fim) : QVariant());
    row.insert(QStringLiteral("VL_UNIT"), line ? QVariant(line->VlUnit) : QVariant());
    row.insert(QStringLiteral("NR_VAGA"), line ? line->NrVaga : QVariant());
    const std::optional<SaleDocument::TParty> c = SaleDocument::Party(db, h.CodCliente);
    const SaleDocument::TParty p = c.value_or(SaleDocument::TParty{});
    const std::pair<const char*, const QString*> columns[] = {{"NOME_RAZAO", &p.NomeRazao},
                                                              {"FANTASIA", &p.Fantasia},
                                                              {"ENDERECO_RESIDENCIAL", &p.EnderecoResidencial},
                                                              {"BAIRRO_RESIDENCIAL", &p.BairroResidencial},
                                                              {"NR_RESIDENCIAL", &p.NrResidencial},
                                                              {"UF_RESIDENCIAL", &p.UfResidencial},
                                                              {"CPF_CNPJ", &p.CpfCnpj},
                                                              {"TIPO_CLIENTE", &p.TipoCliente},
                                                              {"TELEFONE_RESIDENCIAL", &p.TelefoneResidencial},
                                                              {"CELULAR", &p.Celular},
                                                              {"BAIRRO_NOME", &p.BairroNome},
                                                              {"NOME_MUNICIPIO", &p.NomeMunicipio}};
    for (const auto& [name, value] : columns) row.insert(QLatin1String(name), text(*value));
    return row;
}

QString FormAddress(const QVariantMap& row)
{
    // The parts there are, so that a missing street leaves no separator in front.
    QStringList parts;
    for (const char* c : {"ENDERECO_RESIDENCIAL", "NR_RESIDENCIAL"})
        if (!Field(row, c).isEmpty()) parts << Field(row, c);
    const QString bairro =
        !Field(row, "BAIRRO_NOME").isEmpty() ? Field(row, "BAIRRO_NOME") : Field(row, "BAIRRO_RESIDENCIAL");
    if (!bairro.isEmpty()) parts << bairro;
    return parts.join(QStringLiteral(", "));
}

QString FormCity(const QVariantMap& row)
{
    QString c = Field(row, "NOME_MUNICIPIO");
    if (!Field(row, "UF_RESIDENCIAL").isEmpty()) c += QStringLiteral(" - ") + Field(row, "UF_RESIDENCIAL");
    return c;
}

QString FormPhone(const QVariantMap& row)
{
    QString p = Field(row, "CELULAR");
    if (!Field(row, "TELEFONE_RESIDENCIAL").isEmpty()) p += QStringLiteral(" / ") + Field(row, "TELEFONE_RESIDENCIAL");
    return p;
}

QString FormDocument(const QVariantMap& row)
{
    QString digits;
    for (const QChar c : Field(row, "CPF_CNPJ"))
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return QStringLiteral("CPF: ______________________________");
    if (Field(row, "TIPO_CLIENTE") == Utf("FÍSICA")) return QStringLiteral("CPF: ") + FuncoesU::FormatCpf(digits);
    return QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(digits);
}

TStay Stay(const QDateTime& inicio, const QDateTime& fim)
{
    TStay s;
    if (!inicio.isValid() || !fim.isValid()) return s;
    const qint64 ms = inicio.msecsTo(fim);
    s.Days = ms < 0 ? 0 : rtl::Round(double(ms) / double(kMsDay));
    const qint64 minutes = qAbs(ms) / 60000;
    s.Hours = minutes / 60;
    s.Minutes = QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return s;
}

TRequest& Request()
{
    static TRequest r;
    return r;
}

} // namespace EntradaVeiculosRules
