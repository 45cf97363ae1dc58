#pragma once
// Occurrence types of boleto remittances and returns. A type is known by its description text,
// which is also what the screens show and what the layouts compare; no ordinal is ever stored.

#include <QString>
#include <QStringList>

namespace rvd {

class TRvdTipoOcorrencia {
public:
    // "Remessa Registrar"
    TRvdTipoOcorrencia();
    // Raises for a text that names no occurrence type, so a misspelt name in a layout table
    // fails at once instead of falling through to the default code.
    explicit TRvdTipoOcorrencia(const QString& descricao);

    const QString& Descricao() const { return descricao_; }
    bool operator==(const TRvdTipoOcorrencia& o) const { return descricao_ == o.descricao_; }
    bool operator==(const QString& descricao) const { return descricao_ == descricao; }

    static bool Existe(const QString& descricao);
    static const QStringList& Valores(); // every description text, "Remessa Registrar" first

private:
    QString descricao_;
};

// The types of a title the bank paid: the return settles its instalments.
bool IsLiquidacao(const TRvdTipoOcorrencia& tipo);
bool IsLiquidacao(const QString& descricao);

// The two values the engine itself names.
inline const QString toRemessaRegistrar = QStringLiteral("Remessa Registrar");
inline const QString toTipoOcorrenciaNenhum = QStringLiteral("Tipo Ocorrencia Nenhum");

} // namespace rvd
