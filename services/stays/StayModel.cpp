/*
 * Turns rows of the sale, product, customer and price tables into typed values and answers
 * questions about them. The readers hand SQL with named parameters to StaysRows::ForEach, whose
 * callback fills a struct; those for a single record return an empty optional when no row comes
 * back. InState works purely on a line already loaded, plus its header for the closed state.
 * Occupancy has two forms: the rule, evaluated from the sale lines by OccupiedProducts and
 * IsOccupied, and the stored flag that Units reads, which RefreshOccupancy rewrites from that same
 * rule.
 */
#include "services/stays/StayModel.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaNumbers.h"
#include "services/stays/StaysRows.h"

namespace StayModel {

// Only surrounding blanks are forgiven: case and accents must match exactly, so "Hotel" or
// "LOCACOES" falls through to Other, as does an empty text.
TMode ModeOf(const QString& lineOfBusiness)
{
    const QString r = lineOfBusiness.trimmed();
    if (r == QStringLiteral("HOTEL")) return TMode::Hotel;
    if (r == QStringLiteral("CAÇAMBAS")) return TMode::Containers;
    if (r == QStringLiteral("ESTACIONAMENTO")) return TMode::Parking;
    if (r == QStringLiteral("LOCAÇÕES")) return TMode::Machines;
    return TMode::Other;
}

const QStringList& ContainerSizes()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers that hold it.
    static const QStringList sizes{QStringLiteral("BAG"), QStringLiteral("P"),   QStringLiteral("M"),
                                   QStringLiteral("G"),   QStringLiteral("G20"), QStringLiteral("G25"),
                                   QStringLiteral("G39")};
    return sizes;
}

rtl::Currency TUnit::RateFor(int guests) const
{
    // The range test must come before the array access. Guests count from 1 and the array from 0,
    // so two guests read Rates[1]. With a base of 100 and rates 80, 120, 0, 0, 0, two guests pay
    // 120, three pay 100 because their rate is unset, and six pay 100 because no rate exists for
    // them.
    if (guests >= 1 && guests <= 5 && Rates[guests - 1] > rtl::Currency(0)) return Rates[guests - 1];
    return BaseRate;
}

// Products sharing one unit number are all returned, next to each other in product code order.
QList<TUnit> Units(TDatabase& db)
{
    QList<TUnit> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select cod_produto, prod_apto, prod_tipoitem, prod_apto_ocupado, prod_tamanho, prod_ramal, vl_venda, "
            "vl_1pessoa, vl_2pessoas, vl_3pessoas, vl_4pessoas, vl_5pessoas from produtos where prod_apto > 0 "
            "order by prod_apto, cod_produto"),
        {}, [&](const StaysRows::TRow& r) {
            TUnit u;
            u.Product = r.Int("COD_PRODUTO");
            u.Number = r.Int("PROD_APTO");
            u.Kind = r.Text("PROD_TIPOITEM").trimmed();
            // This is the stored flag, not the occupancy rule itself; a null or any letter other
            // than 'S' reads as free. Use IsOccupied where the answer must follow the sale lines
            // as they stand now.
            u.Occupied = r.Text("PROD_APTO_OCUPADO").trimmed() == QLatin1String("S");
            u.Size = r.Text("PROD_TAMANHO").trimmed();
            u.Extension = r.Text("PROD_RAMAL").trimmed();
            u.BaseRate = r.Money("VL_VENDA");
            // The order matters: position i must hold the rate for i + 1 guests, because RateFor
            // indexes the array that way.
            const char* rates[] = {"VL_1PESSOA", "VL_2PESSOAS", "VL_3PESSOAS", "VL_4PESSOAS", "VL_5PESSOAS"};
            for (int i = 0; i < 5; ++i) u.Rates[i] = r.Money(rates[i]);
            out << u;
        });
    return out;
}

bool THeader::Closed() const
{
    // The null test on Nf is needed because a null QVariant converts to 0, which would match a
    // header whose quote number is also 0. With quote number 1520, an Nf of 1520 is closed, while
    // a null Nf or 1519 is not. The texts are compared untrimmed, which works because LoadHeader
    // trims them.
    return BoOrcamento == QLatin1String("N") && StatusNota == QStringLiteral("VENDA") && !Nf.isNull() &&
           Nf.toInt() == NrOrcamento;
}

// The query does not filter on deletion or status, so a deleted or already closed sale is returned
// like any other; callers that care must ask Deleted(), Open() or Closed().
std::optional<THeader> LoadHeader(TDatabase& db, int sale)
{
    std::optional<THeader> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select nota_fiscal, nr_orcamento, nf, venda_letra, bo_orcamento, status_nota, excluido, observacao, "
            "cod_cliente, usuario_codigo, usuario_encerrou, dt_venda, nota_dt_entrada, vl_credito, tot_itens, "
            "total_bruto, total_liquido, nota_tot_restante from venda where nota_fiscal = :pNota"),
        {{"pNota", sale}}, [&](const StaysRows::TRow& r) {
            THeader h;
            h.NotaFiscal = r.Int("NOTA_FISCAL");
            h.NrOrcamento = r.Int("NR_ORCAMENTO");
            // Kept as a QVariant so that null stays distinct from 0; Closed() depends on that
            // difference.
            h.Nf = r.Value("NF");
            h.VendaLetra = r.Text("VENDA_LETRA").trimmed();
            h.BoOrcamento = r.Text("BO_ORCAMENTO").trimmed();
            h.StatusNota = r.Text("STATUS_NOTA").trimmed();
            h.Excluido = r.Text("EXCLUIDO");
            h.Observacao = r.Text("OBSERVACAO");
            h.CodCliente = r.Int("COD_CLIENTE");
            h.UsuarioCodigo = r.Int("USUARIO_CODIGO");
            h.UsuarioEncerrou = r.Value("USUARIO_ENCERROU");
            h.DtVenda = r.Date("DT_VENDA");
            h.NotaDtEntrada = r.Date("NOTA_DT_ENTRADA");
            h.VlCredito = r.Value("VL_CREDITO");
            h.TotItens = r.Double("TOT_ITENS");
            h.TotalBruto = r.Money("TOTAL_BRUTO");
            h.TotalLiquido = r.Money("TOTAL_LIQUIDO");
            h.NotaTotRestante = r.Money("NOTA_TOT_RESTANTE");
            out = h;
        });
    return out;
}

QString RoomLineText(int room)
{
    // The width of three is a minimum, padded with zeros: room 7 gives "APTO 007", and room 1204
    // gives "APTO 1204" uncut.
    return QStringLiteral("APTO ") + QStringLiteral("%1").arg(room, 3, 10, QLatin1Char('0'));
}

// The kind is taken from the product as it is registered now, not from the line. Lines without a
// product, and those whose product is of another kind, drop out through the join, so the result
// can be empty for a sale that does have lines.
QList<TRoomLine> RoomLines(TDatabase& db, int sale)
{
    QList<TRoomLine> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select i.cod_vendaitem, i.cod_produto, i.servico, i.inicio, i.fim, i.qtde, i.vl_unit, i.qtde_pessoas, "
            "i.diariascobradas from vendaitem i join produtos p on p.cod_produto = i.cod_produto "
            "where i.nota_fiscal = :pNota and p.prod_tipoitem = :pTipo order by i.cod_vendaitem"),
        {{"pNota", sale}, {"pTipo", QStringLiteral("APARTAMENTO")}}, [&](const StaysRows::TRow& r) {
            TRoomLine l;
            l.CodVendaitem = r.Int("COD_VENDAITEM");
            l.CodProduto = r.Int("COD_PRODUTO");
            l.Servico = r.Text("SERVICO");
            l.Inicio = r.Date("INICIO");
            l.Fim = r.Date("FIM");
            l.Qtde = r.Double("QTDE");
            l.VlUnit = r.Double("VL_UNIT");
            l.QtdePessoas = r.Int("QTDE_PESSOAS");
            l.Diariascobradas = r.Value("DIARIASCOBRADAS");
            out << l;
        });
    return out;
}

// Both keys are needed, since line numbers restart within each sale: ContainerLineFixed is given 1
// or 2 for a new rental. A line number paired with the wrong sale yields an empty result.
std::optional<TContainerLine> LoadContainerLine(TDatabase& db, int sale, int line)
{
    std::optional<TContainerLine> out;
    StaysRows::ForEach(db,
                       QStringLiteral("select * from vendaitem where nota_fiscal = :pNota and cod_vendaitem = :pItem"),
                       {{"pNota", sale}, {"pItem", line}}, [&](const StaysRows::TRow& r) {
                           TContainerLine l;
                           l.NotaFiscal = r.Int("NOTA_FISCAL");
                           l.CodVendaitem = r.Int("COD_VENDAITEM");
                           // Fields whose absence carries meaning stay QVariant, because InState
                           // tells "no container" or "no driver" from null, and an integer would
                           // turn that into 0.
                           l.CodProduto = r.Value("COD_PRODUTO");
                           l.NrCacamba = r.Value("VENDAITEM_NR_CACAMBA");
                           l.Tamanho = r.Text("VENDAITEM_TAMANHO").trimmed();
                           l.Servico = r.Text("SERVICO");
                           l.Tipovendaitem = r.Text("TIPOVENDAITEM").trimmed();
                           // Short codes are trimmed because they are later compared for equality,
                           // and trailing blanks from a fixed-width column would make "RET" fail
                           // to match. Free texts such as the address and the remarks are kept as
                           // stored.
                           l.TipoRetirada = r.Text("VENDAITEM_TIPO_RETIRADA").trimmed();
                           l.DtEntregar = r.Date("VENDAITEM_DT_ENTREGAR");
                           l.Inicio = r.Date("INICIO");
                           l.DtRetirar = r.Date("VENDAITEM_DT_RETIRAR");
                           l.DtRetirada = r.Date("VENDAITEM_DT_RETIRADA");
                           l.Fim = r.Date("FIM");
                           l.DtLcto = r.Date("VENDAITEM_DT_LCTO");
                           l.HoraPassouEntregar = r.Date("HORA_PASSOUENTREGAR");
                           l.HoraPassouRetirar = r.Date("HORA_PASSOURETIRAR");
                           l.HoraEntregou = r.Date("HORA_ENTREGOU");
                           l.HoraRetiriu = r.Date("HORA_RETIRIU");
                           l.DiasLocacao = r.Value("VENDAITEM_DIASLOCACAO");
                           l.Diariascobradas = r.Value("DIARIASCOBRADAS");
                           l.PgtoCodigo = r.Value("PGTO_CODIGO");
                           l.TpcomissaoCodigo = r.Value("TPCOMISSAO_CODIGO");
                           l.BairroCodigo = r.Value("BAIRRO_CODIGO");
                           l.Qtde = r.Double("QTDE");
                           l.QtdePessoas = r.Int("QTDE_PESSOAS");
                           l.VlUnit = r.Money("VL_UNIT");
                           l.VlVendido = r.Money("VL_VENDIDO");
                           l.VlBruto = r.Money("VL_BRUTO");
                           l.VlAnterior = r.Money("VENDAITEM_VLANTERIOR");
                           l.Desconto = r.Money("DESCONTO");
                           l.Combinada = r.Text("VENDAITEM_COMBINADA").trimmed();
                           l.CodCombinada = r.Value("VENDAITEM_CODCOMBINADA");
                           l.RefCombinada = r.Value("VENDAITEM_REF_COMBINADA");
                           l.RefNotaFiscal = r.Value("VENDAITEM_REF_NOTAFISCAL");
                           l.RefCodVendaitem = r.Value("VENDAITEM_REF_COD_VENDAITEM");
                           l.Troca = r.Text("TROCA").trimmed();
                           l.Trocou = r.Text("VENDAITEM_TROCOU").trimmed();
                           l.Mensalista = r.Text("MENSALISTA").trimmed();
                           l.Vazia = r.Text("VENDAITEM_VAZIA").trimmed();
                           l.AntesVazia = r.Text("VENDAITEM_ANTESVAZIA").trimmed();
                           l.Retirou1 = r.Text("VENDAITEM_RETIROU1").trimmed();
                           l.Os = r.Value("VENDAITEM_OS");
                           l.OsRetirada = r.Value("VENDAITEM_OSRETIRADA");
                           l.Letra = r.Text("VENDAITEM_LETRA").trimmed();
                           l.LetraRetirada = r.Text("VENDAITEM_LETRARETIRADA").trimmed();
                           l.CodFuncionario = r.Value("COD_FUNCIONARIO");
                           l.CodFuncionario2 = r.Value("COD_FUNCIONARIO2");
                           l.LocalEntrega = r.Text("VENDAITEM_LOCALENTREGA");
                           l.BairroEntrega = r.Text("VENDAITEM_BAIRROENTREGA");
                           l.Cep = r.Text("VENDAITEM_CEP");
                           l.FalarCom = r.Text("VENDAITEM_FALARCOM");
                           l.Telefone = r.Text("VENDAITEM_TELEFONE");
                           l.Telefone2 = r.Text("VENDAITEM_TELEFONE2");
                           l.Observacao = r.Text("VENDAITEM_OBSERVACAO");
                           l.Qtdecancelada = r.Value("QTDECANCELADA");
                           out = l;
                       });
    return out;
}

namespace {

// Both an empty QVariant and one holding a database null count as missing. A stored 0 counts as
// set, so a driver code of 0 would still read as a driver assigned.
bool Set(const QVariant& v) { return v.isValid() && !v.isNull(); }
bool Set(const QDateTime& d) { return !d.isNull(); }

} // namespace

// Each state is tested on its own, without ruling out the others, so callers must not treat them
// as exclusive. For example, a pickup handed to a driver remains PickupHanded after the container
// is back, and is PickedUp as well, as long as its type is still "RET".
bool InState(const TContainerLine& l, TContainerState state, const QDateTime& now, const THeader* header)
{
    const bool notDelivered = !Set(l.HoraEntregou);
    switch (state) {
    case TContainerState::Ordered:
        return l.TipoRetirada == QLatin1String(kDelivery) && notDelivered && !Set(l.CodFuncionario);
    case TContainerState::HandedToDriver:
        return l.TipoRetirada == QLatin1String(kDelivery) && notDelivered && Set(l.CodFuncionario);
    case TContainerState::SwapToDeliver:
        // The Trocou mark keeps a line here even when its movement type is no longer "TRC";
        // recording the delivery time takes it out.
        return (l.TipoRetirada == QLatin1String(kSwap) || l.Trocou == QLatin1String("S")) && notDelivered;
    case TContainerState::AtCustomer:
        // Delivery is inferred from the driver and container number being filled; HoraEntregou is
        // not consulted. The limit is a moment, not a day: with DtRetirar at 10/05 14:00, the line
        // is still here at exactly 14:00 and turns Overdue just after. Without a pickup date it is
        // in neither state.
        return !Set(l.DtRetirada) && Set(l.CodFuncionario) && Set(l.NrCacamba) && Set(l.DtRetirar) &&
               l.DtRetirar >= now;
    case TContainerState::Overdue:
        // Asking for the pickup ends the overdue state, but not AtCustomer. A line of type "RET"
        // is therefore both AtCustomer and PickupRequested before its date, and only
        // PickupRequested after it, while no pickup driver is set.
        return !Set(l.DtRetirada) && Set(l.CodFuncionario) && Set(l.NrCacamba) && Set(l.DtRetirar) &&
               l.DtRetirar < now && l.TipoRetirada != QLatin1String(kPickup);
    case TContainerState::PickupRequested: return l.TipoRetirada == QLatin1String(kPickup) && !Set(l.CodFuncionario2);
    case TContainerState::PickupHanded: return l.TipoRetirada == QLatin1String(kPickup) && Set(l.CodFuncionario2);
    // All three values are required. A line with DtRetirada but no HoraRetiriu has already left
    // AtCustomer and Overdue, yet is not counted as picked up.
    case TContainerState::PickedUp: return Set(l.DtRetirada) && Set(l.HoraRetiriu) && Set(l.Fim);
    // Without a header the answer is false, which then means "unknown" rather than "still open".
    case TContainerState::Closed: return header && header->Closed();
    }
    return false;
}

QList<TContainerState> States(const TContainerLine& line, const QDateTime& now, const THeader* header)
{
    QList<TContainerState> out;
    // The states are listed by hand, so a new enumerator must be added here as well as in InState,
    // or it will never be reported. The result keeps this order and may be empty.
    for (TContainerState s : {TContainerState::Ordered, TContainerState::HandedToDriver, TContainerState::SwapToDeliver,
                              TContainerState::AtCustomer, TContainerState::Overdue, TContainerState::PickupRequested,
                              TContainerState::PickupHanded, TContainerState::PickedUp, TContainerState::Closed})
        if (InState(line, s, now, header)) out << s;
    return out;
}

// "S" together with "ORÇAMENTO" is what THeader::Open() tests, and that status is also what the
// occupancy rule looks for, so changing either value here would stop new rentals from counting as
// open. Customer, number and product values are not among these columns and must come from the
// caller.
TColumns RentalHeaderFixed(const QDateTime& entry)
{
    TColumns c{{QStringLiteral("ENTRADA_SAIDA"), QStringLiteral("SAÍDA")},
               {QStringLiteral("STATUS"), QStringLiteral("NORMAL")},
               {QStringLiteral("TIPO_NOTA"), QStringLiteral("NORMAL")},
               {QStringLiteral("COD_CFOP"), QStringLiteral("5.102")},
               {QStringLiteral("COD_DEPARTAMENTO"), 0},
               {QStringLiteral("ECF_CODIGO"), 1},
               {QStringLiteral("BO_ORCAMENTO"), QStringLiteral("S")},
               {QStringLiteral("STATUS_NOTA"), QStringLiteral("ORÇAMENTO")},
               {QStringLiteral("DT_LCTO"), entry}};
    // The amounts are written as explicit zeros rather than left to become null, since in SQL a
    // sum or difference with a null operand is itself null.
    for (const char* zero :
         {"TOTAL_DESCONTO", "TOTAL_JUROS", "DESCONTO_PRODUTOS", "DESCONTO_SERVICO", "PCDESCONTO_SERVICO", "PC_DESCONTO",
          "PC_JUROS", "FRETE", "NOTA_BC_ICMS", "NOTA_VL_ICMS", "NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST",
          "NOTA_VL_IPI", "NOTA_VL_FRETE", "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP"})
        c << qMakePair(QString::fromLatin1(zero), QVariant(0.0));
    return c;
}

// No product or driver is set here. With both driver and delivery time left null, the "ENT"
// movement makes the new line Ordered, and it holds no unit until COD_PRODUTO is filled.
TColumns ContainerLineFixed(int line, const QDateTime& entry)
{
    TColumns c{{QStringLiteral("COD_VENDAITEM"), line},
               {QStringLiteral("QTDE"), 1.0},
               {QStringLiteral("TIPOVENDAITEM"), QStringLiteral("SERVIÇO")},
               {QStringLiteral("VENDAITEM_TIPO_RETIRADA"), QString::fromLatin1(kDelivery)},
               {QStringLiteral("CST"), QStringLiteral("500")},
               {QStringLiteral("COD_CFOP"), QStringLiteral("5.102")},
               {QStringLiteral("UNIDADE"), QStringLiteral("UN")},
               {QStringLiteral("VENDAITEM_DT_LCTO"), entry}};
    for (const char* zero : {"DESCONTO", "JUROS", "COMISSAO", "PC_COMISSAO", "VL_COMISSAO_BONUS", "PC_COMISSAO_BONUS",
                             "BC_ICMS", "PC_ICMS", "VL_ICMS", "BC_ICMS_ST", "VL_ICMS_SUBST", "PC_IPI", "VL_IPI",
                             "VL_FRETE", "VL_SEGURO", "VL_OUTRAS_DESP"})
        c << qMakePair(QString::fromLatin1(zero), QVariant(0.0));
    return c;
}

// The customer row numbers its payment terms: FORMAPGTO_1 and DIAS_1 belong to the monthly
// agreement, FORMAPGTO_2 and DIAS_2 to the quota. A customer without agreements still gives a
// filled result, with HasMonthly() and HasQuota() false when the values are 0; the result is empty
// only for an unknown code.
std::optional<TAgreements> LoadAgreements(TDatabase& db, int customer)
{
    std::optional<TAgreements> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select cli_vlmensal, cli_tammensalista, formapgto_1, dias_1, cli_vlcombinado, cli_maxtroca, "
            "cli_tamcombinado, formapgto_2, dias_2, cli_credito, cli_vl_limite_mensal, cli_bloqueado, observacao "
            "from clientes where cod_cliente = :pCliente"),
        {{"pCliente", customer}}, [&](const StaysRows::TRow& r) {
            TAgreements a;
            a.MonthlyValue = r.Money("CLI_VLMENSAL");
            a.MonthlySize = r.Text("CLI_TAMMENSALISTA").trimmed();
            a.MonthlyForm = r.Text("FORMAPGTO_1").trimmed();
            a.MonthlyDays = r.Int("DIAS_1");
            a.QuotaValue = r.Money("CLI_VLCOMBINADO");
            a.QuotaRentals = r.Int("CLI_MAXTROCA");
            a.QuotaSize = r.Text("CLI_TAMCOMBINADO").trimmed();
            a.QuotaForm = r.Text("FORMAPGTO_2").trimmed();
            a.QuotaDays = r.Int("DIAS_2");
            a.Credit = r.Money("CLI_CREDITO");
            a.OverdueLimit = r.Money("CLI_VL_LIMITE_MENSAL");
            a.Blocked = r.Text("CLI_BLOQUEADO").trimmed() == QLatin1String("S");
            a.Remarks = r.Text("OBSERVACAO");
            out = a;
        });
    return out;
}

std::optional<TRentalPrice> LoadPrice(TDatabase& db, int code)
{
    std::optional<TRentalPrice> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select pgto_codigo, pgto_desc, pgto_dias, pgto_tamanho, pgto_combinado, pgto_valor from cad_pgto "
            "where pgto_codigo = :pCodigo"),
        {{"pCodigo", code}}, [&](const StaysRows::TRow& r) {
            // The values are assigned by position and must follow the declaration order of
            // TRentalPrice, which differs from the select: size comes before days. Form and Size
            // are both texts, so swapping them would still compile.
            out = TRentalPrice{r.Int("PGTO_CODIGO"),
                               r.Text("PGTO_DESC").trimmed(),
                               r.Text("PGTO_TAMANHO").trimmed(),
                               r.Int("PGTO_DIAS"),
                               r.Text("PGTO_COMBINADO").trimmed() == QLatin1String("S"),
                               r.Money("PGTO_VALOR")};
        });
    return out;
}

namespace {

// The lines that hold their unit, as one condition of the occupancy rule.
const char* const kOccupyingLines =
    "from vendaitem i join venda v on v.nota_fiscal = i.nota_fiscal "
    "where i.fim is null and i.qtdecancelada is null and v.status_nota = :pAberta and v.excluido is null "
    "and i.cod_produto is not null";

// Every statement built on kOccupyingLines contains :pAberta and needs this parameter; IsOccupied
// appends its own to the list.
StaysRows::TParams OpenQuote() { return {{"pAberta", QStringLiteral("ORÇAMENTO")}}; }

} // namespace

// One product may stand on several open lines, so distinct reports it once.
QList<int> OccupiedProducts(TDatabase& db)
{
    QList<int> out;
    StaysRows::ForEach(db,
                       QStringLiteral("select distinct i.cod_produto ") + QLatin1String(kOccupyingLines) +
                           QStringLiteral(" order by 1"),
                       OpenQuote(), [&](const StaysRows::TRow& r) { out << r.Int("COD_PRODUTO"); });
    return out;
}

// Evaluates the rule at the moment of the call and stops at the first matching line. PROD_APTO is
// not examined, so an ordinary product on an open line also answers true.
bool IsOccupied(TDatabase& db, int product)
{
    bool found = false;
    auto params = OpenQuote();
    params.append({"pProduto", product});
    StaysRows::ForEach(db,
                       QStringLiteral("select first 1 i.cod_produto ") + QLatin1String(kOccupyingLines) +
                           QStringLiteral(" and i.cod_produto = :pProduto"),
                       params, [&](const StaysRows::TRow&) { found = true; });
    return found;
}

int RefreshOccupancy(TDatabase& db)
{
    // Both updates belong to one transaction because after the first one every unit reads as free;
    // that intermediate state must not be kept if the second update fails.
    TTransactionGuard guard(&db, QStringLiteral("ocupação das unidades"));
    // Clearing comes first because the next update only ever sets 'S'; without it, a unit whose
    // stay has ended would keep its old mark.
    db.ExecSQL(QStringLiteral("update produtos set prod_apto_ocupado = 'N' where prod_apto > 0"));
    // Only products with a unit number are marked, so the count can be lower than the size of
    // OccupiedProducts. If the rule finds products 10, 11 and 12 and product 12 has PROD_APTO 0,
    // two are marked.
    const int occupied = StaysRows::Exec(
        db,
        QStringLiteral("update produtos set prod_apto_ocupado = 'S' where prod_apto > 0 and cod_produto in "
                       "(select i.cod_produto ") +
            QLatin1String(kOccupyingLines) + QStringLiteral(")"),
        OpenQuote());
    guard.Commit();
    return occupied;
}

// Draw once for a pair and write the same value to both lines; a second call gives a different
// code. Firebird generators are not rolled back with a transaction, so an abandoned rental leaves
// a gap in the codes.
qint64 NextPairCode(TDatabase& db) { return db.GenId(QStringLiteral("GEN_CODCOMBINADA_ID")); }

qint64 NextQuoteNumber(TDatabase& db) { return CadVendaNumbers::DefinitiveQuoteNumber(db); }

// The owner is held in ECF_CODIGO, which carries the user's code in this table; the other entry
// routines filter or fill the same column.
QList<TEntry> Entries(TDatabase& db, int user)
{
    QList<TEntry> out;
    StaysRows::ForEach(
        db,
        QStringLiteral(
            "select tempentrega_codigo, cod_produto, tempentrega_qtde, tempentrega_unit, tempentrega_und, "
            "tempentrega_total from cad_tempentrega where ecf_codigo = :pUsuario order by tempentrega_codigo"),
        {{"pUsuario", user}}, [&](const StaysRows::TRow& r) {
            TEntry e;
            e.Code = r.Int("TEMPENTREGA_CODIGO");
            e.Product = r.Int("COD_PRODUTO");
            e.Qtde = r.Double("TEMPENTREGA_QTDE");
            e.Unit = r.Money("TEMPENTREGA_UNIT");
            e.Und = r.Text("TEMPENTREGA_UND").trimmed();
            e.Total = r.Money("TEMPENTREGA_TOTAL");
            out << e;
        });
    return out;
}

int AddEntry(TDatabase& db, int user, const TEntry& e)
{
    // The values are bound by position, so they must keep the order of the column list. The unit
    // of measure is cut to five characters, "PACOTE" becoming "PACOT". Total is stored as given,
    // not recomputed from quantity and price, and the entry's own Code is ignored in favour of the
    // key returned.
    return db
        .QueryValue(QStringLiteral("insert into cad_tempentrega (ecf_codigo, cod_produto, tempentrega_qtde, "
                                   "tempentrega_unit, tempentrega_und, "
                                   "tempentrega_total) values (?, ?, ?, ?, ?, ?) returning tempentrega_codigo"),
                    {user, e.Product, e.Qtde, e.Unit.ToDouble(), e.Und.left(5), e.Total.ToDouble()})
        .toInt();
}

void DeleteEntry(TDatabase& db, int user, int code)
{
    // The user is part of the condition, so a code belonging to another user's list deletes
    // nothing, and no error reports it.
    db.ExecSQL(QStringLiteral("delete from cad_tempentrega where tempentrega_codigo = ? and ecf_codigo = ?"),
               {code, user});
}

// Empties the whole list of this user and leaves the rows of others alone; an already empty list
// is no error.
void ClearEntries(TDatabase& db, int user)
{
    db.ExecSQL(QStringLiteral("delete from cad_tempentrega where ecf_codigo = ?"), {user});
}

} // namespace StayModel
