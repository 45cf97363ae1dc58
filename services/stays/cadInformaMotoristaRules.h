#pragma once
// What the driver dialogs of a rental line read and compose: the mode of the line, the vehicle
// text, the driver's own vehicle and phone, the depot of a neighbourhood, the lists, and the
// message to the driver. Nothing here writes: the line's writes are RentalDrivers'.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

class TDatabase;

namespace cadInformaMotoristaRules {

// The rental line as the dialogs show it (codes 0 when empty).
struct TLinha {
    int Venda = 0, Item = 0;
    int Motorista = 0, Motorista2 = 0;
    QDateTime HoraEntrega, HoraRetirada;
    int VeiculoEntrega = 0, VeiculoRetirada = 0;
    int Deposito = 0, Bairro = 0, ComissaoTipo = 0;
    QString BairroEntrega, Tipo, Tamanho, Servico, Local, Observacao, Fantasia, Telefone;
    QDateTime Fim;
    int Combinada = 0;
    rtl::Currency Total{};
};
// False when the line is gone.
bool LeLinha(TDatabase& db, int venda, int item, TLinha& out);

// Pickup for "RET", or "TRC" with an end (the old container of a swap); else delivery.
bool ModoRetirada(const QString& tipo, const QDateTime& fim);

// "DESCRIÇÃO - FABRICANTE - MODELO - PLACA" of an active vehicle (the chassis only without a
// plate); empty when the vehicle is not active or absent.
QString TextoVeiculo(TDatabase& db, int veiculo);
// The driver's own active vehicle, -1 without one.
int VeiculoDoMotorista(TDatabase& db, int motorista);
// The depot of a registered neighbourhood, 0 without one.
int DepositoDoBairro(TDatabase& db, int bairro);
// The digits of the driver's first phone.
QString TelefoneDoMotorista(TDatabase& db, int motorista);

using TLista = std::vector<std::pair<int, QString>>;
// Active transport employees by name, plus `manter` when above 0 (a driver no longer active).
TLista Motoristas(TDatabase& db, int manter = 0);
// Active depots by name.
TLista Depositos(TDatabase& db);
// Every commission type with its value.
struct TComissaoTipo {
    int Codigo = 0;
    QString Descricao;
    rtl::Currency Valor{};
};
std::vector<TComissaoTipo> TiposComissao(TDatabase& db);
// "###,###,##0.00" of the type's value when the line has a type and a delivery driver; else "0,00".
QString ValorComissao(const std::vector<TComissaoTipo>& tipos, int tipo, int motoristaEntrega);

// The message to the driver of one line; `deposito` is the depot's name shown for it.
QString MensagemMotorista(const TLinha& l, const QString& deposito);

} // namespace cadInformaMotoristaRules
