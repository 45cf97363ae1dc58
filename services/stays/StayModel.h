#pragma once
// Hotel stays, container rentals and parking entries as the sale tables hold them: a VENDA header
// with VENDAITEM lines, the units let (rooms, containers, places) being PRODUTOS rows with a unit
// number. This unit reads those rows as typed values, names the states of a container line, gives
// the fixed values a new rental is written with, the customer's agreements, the occupancy rule of
// the units, the numbers a new rental draws and the check-in's list of ordinary lines. Writes of
// the sale itself go through the sale document (sales/SaleDocumentSave).

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDatabase;

namespace StayModel {

// The mode every screen of stays and rentals takes from EMPRESA_RAMOATIVIDADE.
enum class TMode { Other, Hotel, Containers, Parking, Machines };
TMode ModeOf(const QString& lineOfBusiness);

// Movements of a container line (VENDAITEM_TIPO_RETIRADA).
inline constexpr const char* kDelivery = "ENT";
inline constexpr const char* kSwap = "TRC";
inline constexpr const char* kPickup = "RET";
// Sizes of a container unit (PROD_TAMANHO, VENDAITEM_TAMANHO).
const QStringList& ContainerSizes();

// A unit that is let: a product with PROD_APTO above 0.
struct TUnit {
    int Product = 0;        // COD_PRODUTO
    int Number = 0;         // PROD_APTO
    QString Kind;           // PROD_TIPOITEM: "APARTAMENTO" for rooms
    bool Occupied = false;  // PROD_APTO_OCUPADO 'S'
    QString Size;           // PROD_TAMANHO
    QString Extension;      // PROD_RAMAL
    rtl::Currency BaseRate; // VL_VENDA
    rtl::Currency Rates[5]; // VL_1PESSOA .. VL_5PESSOAS
    bool Room() const { return Kind == QStringLiteral("APARTAMENTO"); }
    // The daily rate for a number of guests (1 to 5); the base rate outside that or when unset.
    rtl::Currency RateFor(int guests) const;
};
QList<TUnit> Units(TDatabase& db); // by unit number

// The header of a stay or rental.
struct THeader {
    int NotaFiscal = 0;
    int NrOrcamento = 0;
    QVariant Nf; // null until closed
    QString VendaLetra, BoOrcamento, StatusNota, Excluido, Observacao;
    int CodCliente = 0, UsuarioCodigo = 0;
    QVariant UsuarioEncerrou;
    QDateTime DtVenda, NotaDtEntrada;
    QVariant VlCredito; // null: no credit added
    double TotItens = 0;
    rtl::Currency TotalBruto{}, TotalLiquido{}, NotaTotRestante{};
    bool Open() const { return BoOrcamento == QLatin1String("S") && StatusNota == QStringLiteral("ORÇAMENTO"); }
    bool Deleted() const { return !Excluido.trimmed().isEmpty(); }
    // Closed and charged: 'N', "VENDA", and NF the quote number.
    bool Closed() const;
};
std::optional<THeader> LoadHeader(TDatabase& db, int sale);

// A room line of a stay.
struct TRoomLine {
    int CodVendaitem = 0, CodProduto = 0;
    QString Servico; // "APTO 007"
    QDateTime Inicio, Fim;
    double Qtde = 0; // daily charges so far
    double VlUnit = 0;
    int QtdePessoas = 0;
    QVariant Diariascobradas;
    bool Staying() const { return Fim.isNull(); }
};
// The room lines of a stay (products of kind "APARTAMENTO"), in line order.
QList<TRoomLine> RoomLines(TDatabase& db, int sale);
// "APTO " and the room number as three digits.
QString RoomLineText(int room);

// A container line of a rental.
struct TContainerLine {
    int NotaFiscal = 0, CodVendaitem = 0;
    QVariant CodProduto, NrCacamba; // null until delivered
    QString Tamanho, Servico, Tipovendaitem, TipoRetirada;
    QDateTime DtEntregar, Inicio, DtRetirar, DtRetirada, Fim, DtLcto;
    QDateTime HoraPassouEntregar, HoraPassouRetirar, HoraEntregou, HoraRetiriu;
    QVariant DiasLocacao, Diariascobradas, PgtoCodigo, TpcomissaoCodigo, BairroCodigo;
    double Qtde = 0;
    int QtdePessoas = 0;
    rtl::Currency VlUnit{}, VlVendido{}, VlBruto{}, VlAnterior{}, Desconto{};
    QString Combinada; // "COMB"
    QVariant CodCombinada, RefCombinada, RefNotaFiscal, RefCodVendaitem;
    QString Troca, Trocou, Mensalista, Vazia, AntesVazia, Retirou1;
    QVariant Os, OsRetirada; // form numbers of the delivery and the pickup
    QString Letra, LetraRetirada;
    QVariant CodFuncionario, CodFuncionario2; // drivers of the delivery and the pickup
    QString LocalEntrega, BairroEntrega, Cep, FalarCom, Telefone, Telefone2, Observacao;
    QVariant Qtdecancelada;
    bool Combined() const { return Combinada == QStringLiteral("COMB"); }
};
std::optional<TContainerLine> LoadContainerLine(TDatabase& db, int sale, int line);

// The states a container line is filtered by. A line may stand in more than one (a pickup asked
// of a container still at the customer); `Closed` needs the line's header.
enum class TContainerState {
    Ordered,         // to deliver, no driver
    HandedToDriver,  // to deliver, with a driver
    SwapToDeliver,   // a swap not delivered yet
    AtCustomer,      // delivered, pickup not due
    Overdue,         // delivered, pickup date passed, no pickup asked
    PickupRequested, // pickup asked, no driver
    PickupHanded,    // pickup asked, with a driver
    PickedUp,
    Closed,
};
bool InState(const TContainerLine& line, TContainerState state, const QDateTime& now, const THeader* header = nullptr);
QList<TContainerState> States(const TContainerLine& line, const QDateTime& now, const THeader* header = nullptr);

// The values a rental header and its lines are created with, as (column, value) pairs.
using TColumns = QList<QPair<QString, QVariant>>;
// ENTRADA_SAIDA "SAÍDA", STATUS and TIPO_NOTA "NORMAL", COD_CFOP "5.102", department 0, station 1,
// open as a quote, every tax, freight, insurance, discount and interest total 0, the entry moment.
TColumns RentalHeaderFixed(const QDateTime& entry);
// A container line: its number (1, or 2 for the second of a pair), quantity 1, "SERVIÇO", CST
// "500", CFOP "5.102", unit "UN", the other amounts 0 and the entry moment.
TColumns ContainerLineFixed(int line, const QDateTime& entry);

// The customer's container agreements and what the rental desk checks.
struct TAgreements {
    rtl::Currency MonthlyValue{}; // CLI_VLMENSAL
    QString MonthlySize, MonthlyForm;
    int MonthlyDays = 0;
    rtl::Currency QuotaValue{}; // CLI_VLCOMBINADO: the whole month's quota
    int QuotaRentals = 0;       // CLI_MAXTROCA
    QString QuotaSize, QuotaForm;
    int QuotaDays = 0;
    rtl::Currency Credit{}, OverdueLimit{}; // CLI_CREDITO, CLI_VL_LIMITE_MENSAL
    bool Blocked = false;
    QString Remarks;
    bool HasMonthly() const { return MonthlyValue > rtl::Currency(0); }
    bool HasQuota() const { return QuotaValue > rtl::Currency(0); }
};
std::optional<TAgreements> LoadAgreements(TDatabase& db, int customer);

// A price of CAD_PGTO as container rentals read it.
struct TRentalPrice {
    int Code = 0;
    QString Form, Size;
    int Days = 0;
    bool Combined = false; // the price of one container of a combined pair
    rtl::Currency Value{};
};
std::optional<TRentalPrice> LoadPrice(TDatabase& db, int code);

// The occupancy rule: a unit is occupied exactly when it is the product of a line without FIM and
// without cancelled quantity of an open quote ("ORÇAMENTO") that was not deleted. The products so
// occupied, in code order.
QList<int> OccupiedProducts(TDatabase& db);
bool IsOccupied(TDatabase& db, int product);
// The browser's pass: every unit's flag set from the rule, in one transaction. Returns the units
// marked occupied.
int RefreshOccupancy(TDatabase& db);

// The code the two lines of a new combined pair share, from the installation's one generator.
qint64 NextPairCode(TDatabase& db);
// The number of a new open document, as the sale screen numbers quotes.
qint64 NextQuoteNumber(TDatabase& db);

// A line of the check-in's list (CAD_TEMPENTREGA); every routine keeps to one user's rows.
struct TEntry {
    int Code = 0; // TEMPENTREGA_CODIGO, the database's
    int Product = 0;
    double Qtde = 0;
    rtl::Currency Unit{}, Total{};
    QString Und;
};
QList<TEntry> Entries(TDatabase& db, int user);
int AddEntry(TDatabase& db, int user, const TEntry& entry); // the key given
void DeleteEntry(TDatabase& db, int user, int code);
void ClearEntries(TDatabase& db, int user);

} // namespace StayModel
