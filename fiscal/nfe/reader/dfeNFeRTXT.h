#pragma once
// Reads an NF-e held in the TXT import format into the document model. Each field of a record is
// found by the position of its name in the record's layout line of the file's version, so one
// routine reads every version: a field the version's layout lacks reads as empty.
// The reader neither clears the model nor its collections: it is meant for a fresh document.

#include "fiscal/core/xml/dfeGerador.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace nfe {

class TNFe;

class TNFeRTXT {
public:
    explicit TNFeRTXT(TNFe& AOwner);
    TNFeRTXT(const TNFeRTXT&) = delete;
    TNFeRTXT& operator=(const TNFeRTXT&) = delete;

    TNFe& NFe;
    // The file's lines; LerTxt rewrites each as "§" + line + "|".
    QStringList ConteudoArquivo;
    // The layout lines of the file's version, rewritten as "§" + record and fields.
    QStringList LayoutArquivoTXT;
    QString Registro; // the record being read, rewritten
    QString FID;      // its upper-cased name

    // False when no file has that path; other file errors raise. UTF-8 when the bytes are valid
    // UTF-8, otherwise Windows-1252.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    // False when the content is not an NF-e TXT of a supported version. Meant to run once.
    bool LerTxt();
    void LerRegistro(const QString& Registro);
    // The typed value of a field of the current record; raises "Erro ao ler o campo ..." on a
    // value that does not convert.
    QVariant LerCampo(dfe::TdfeTipoCampo Tipo, const QString& TAG);
    QString RetornarConteudoTag(const QString& TAG);
    // The number of field separators before TAG in the layout line Conteudo; 0 when absent.
    int LocalizarPosicaoTAG(const QString& TAG, const QString& Conteudo) const;

private:
    QString Str(const char* tag);
    QString Esp(const char* tag);
    int Int(const char* tag);
    double Dec(const char* tag);
    double Dat(const char* tag);
    double DatHor(const char* tag);
    bool Registros(std::initializer_list<const char*> nomes) const;

    double FVersao = 0;
};

} // namespace nfe
