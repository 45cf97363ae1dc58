-- Search functions of the database: the same accent folding and phonetic key as the program's
-- own routines (core/Funcoes/FuncoesFonetica.cpp), so that a search typed in the program and
-- run here agree. Any change to one side is made to the other as well.
--
-- Every comparison inside uses the binary collation UTF8, whatever the database's default.

SET TERM ^ ;

-- Accented letters to plain ones and a few signs to blanks, one character for one.
-- REPLACE costs in proportion to the declared length of its text, not to the text's own: a text
-- that fits (names, descriptions) is worked on in a short variable. A letter that is not there
-- is not replaced, and a text of plain ASCII can only hold the last four signs.
CREATE OR ALTER FUNCTION udf_StripAccentsBr (TEXTO VARCHAR(8191) CHARACTER SET UTF8)
RETURNS VARCHAR(8191) CHARACTER SET UTF8
AS
DECLARE VARIABLE S VARCHAR(8191) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE CURTO VARCHAR(254) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE DE VARCHAR(35) CHARACTER SET UTF8 COLLATE UTF8 =
  'àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜºª''´"^~';
DECLARE VARIABLE PARA VARCHAR(35) CHARACTER SET UTF8 COLLATE UTF8 =
  'aaeouaoaeioucuAAEOUAOAEIOUCU       ';
DECLARE VARIABLE C VARCHAR(1) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE I INTEGER = 1;
BEGIN
  IF (TEXTO IS NULL) THEN
    RETURN NULL;
  IF (CHAR_LENGTH(TEXTO) <= 254) THEN
  BEGIN
    CURTO = TEXTO;
    IF (OCTET_LENGTH(CURTO) = CHAR_LENGTH(CURTO)) THEN
      I = 31;
    WHILE (I <= 35) DO
    BEGIN
      C = SUBSTRING(DE FROM I FOR 1);
      IF (POSITION(C IN CURTO) > 0) THEN
        CURTO = REPLACE(CURTO, C, SUBSTRING(PARA FROM I FOR 1));
      I = I + 1;
    END
    RETURN CURTO;
  END
  S = TEXTO;
  WHILE (I <= 35) DO
  BEGIN
    C = SUBSTRING(DE FROM I FOR 1);
    IF (POSITION(C IN S) > 0) THEN
      S = REPLACE(S, C, SUBSTRING(PARA FROM I FOR 1));
    I = I + 1;
  END
  RETURN S;
END^

-- Text folded so that comparisons ignore case and Portuguese accents. A short text is folded
-- here with the same table as udf_StripAccentsBr: a search calls this once per row, and a nested
-- call cost as much as the folding itself.
CREATE OR ALTER FUNCTION udf_CollateBr (TEXTO VARCHAR(8191) CHARACTER SET UTF8)
RETURNS VARCHAR(8191) CHARACTER SET UTF8
AS
DECLARE VARIABLE S VARCHAR(8191) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE CURTO VARCHAR(254) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE DE VARCHAR(35) CHARACTER SET UTF8 COLLATE UTF8 =
  'àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜºª''´"^~';
DECLARE VARIABLE PARA VARCHAR(35) CHARACTER SET UTF8 COLLATE UTF8 =
  'aaeouaoaeioucuAAEOUAOAEIOUCU       ';
DECLARE VARIABLE C VARCHAR(1) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE I INTEGER = 1;
BEGIN
  IF (TEXTO IS NULL) THEN
    RETURN NULL;
  IF (CHAR_LENGTH(TEXTO) <= 254) THEN
  BEGIN
    CURTO = TEXTO;
    IF (OCTET_LENGTH(CURTO) = CHAR_LENGTH(CURTO)) THEN
      I = 31;
    WHILE (I <= 35) DO
    BEGIN
      C = SUBSTRING(DE FROM I FOR 1);
      IF (POSITION(C IN CURTO) > 0) THEN
        CURTO = REPLACE(CURTO, C, SUBSTRING(PARA FROM I FOR 1));
      I = I + 1;
    END
    RETURN UPPER(CURTO);
  END
  S = udf_StripAccentsBr(TEXTO);
  RETURN UPPER(S);
END^

-- Phonetic key of a name in capitals (callers pass UPPER(column)).
CREATE OR ALTER FUNCTION soundexPTBR (TEXTO VARCHAR(8191) CHARACTER SET UTF8)
RETURNS VARCHAR(8191) CHARACTER SET UTF8
AS
DECLARE VARIABLE S VARCHAR(8191) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE C VARCHAR(1) CHARACTER SET UTF8 COLLATE UTF8;
DECLARE VARIABLE P INTEGER;
DECLARE VARIABLE N INTEGER;
BEGIN
  IF (TEXTO IS NULL) THEN
    RETURN NULL;
  S = udf_StripAccentsBr(TEXTO);

  -- Trim every character up to the blank at both ends.
  WHILE (CHAR_LENGTH(S) > 0 AND SUBSTRING(S FROM 1 FOR 1) <= ' ') DO
    S = SUBSTRING(S FROM 2);
  WHILE (CHAR_LENGTH(S) > 0 AND SUBSTRING(S FROM CHAR_LENGTH(S) FOR 1) <= ' ') DO
    S = SUBSTRING(S FROM 1 FOR CHAR_LENGTH(S) - 1);

  -- Doubled characters: the walk goes on after a deletion, so runs keep two.
  N = CHAR_LENGTH(S);
  P = 1;
  WHILE (P <= N) DO
  BEGIN
    IF (P < CHAR_LENGTH(S)) THEN
      IF (SUBSTRING(S FROM P FOR 1) = SUBSTRING(S FROM P + 1 FOR 1)) THEN
        S = SUBSTRING(S FROM 1 FOR P - 1) || SUBSTRING(S FROM P + 1);
    P = P + 1;
  END

  WHILE (POSITION('W' IN S) > 0) DO S = REPLACE(S, 'W', 'V');
  WHILE (POSITION('U' IN S) = 1 AND CHAR_LENGTH(S) > 1
         AND SUBSTRING(S FROM 2 FOR 1) IN ('A', 'E', 'I', 'O', 'U')) DO
    S = 'V' || SUBSTRING(S FROM 2);
  WHILE (POSITION('Y' IN S) > 0) DO S = REPLACE(S, 'Y', 'I');
  WHILE (POSITION('G' IN S) > 0) DO S = REPLACE(S, 'G', 'J');
  WHILE (POSITION('C' IN S) = 1 AND CHAR_LENGTH(S) > 1
         AND SUBSTRING(S FROM 2 FOR 1) IN ('E', 'I')) DO
    S = 'S' || SUBSTRING(S FROM 2);
  WHILE (POSITION('K' IN S) > 0) DO S = REPLACE(S, 'K', 'C');
  WHILE (POSITION('PH' IN S) > 0) DO S = REPLACE(S, 'PH', 'F');
  WHILE (POSITION('SCH' IN S) > 0) DO S = REPLACE(S, 'SCH', 'X');
  WHILE (POSITION('CH' IN S) > 0) DO S = REPLACE(S, 'CH', 'X');
  WHILE (POSITION('SH' IN S) > 0) DO S = REPLACE(S, 'SH', 'X');
  WHILE (POSITION('X' IN S) > 0) DO S = REPLACE(S, 'X', 'Z');
  WHILE (POSITION('Z' IN S) > 0) DO S = REPLACE(S, 'Z', 'S');

  -- Silent H at the start of a word; NH, LH and a final H stay.
  N = CHAR_LENGTH(S);
  P = 1;
  WHILE (P <= N) DO
  BEGIN
    IF (P < CHAR_LENGTH(S)) THEN
    BEGIN
      C = SUBSTRING(S FROM P FOR 1);
      IF (C = 'H') THEN
      BEGIN
        IF (P = 1) THEN
          S = SUBSTRING(S FROM 2);
        ELSE IF (SUBSTRING(S FROM P - 1 FOR 1) = ' ') THEN
          S = SUBSTRING(S FROM 1 FOR P - 1) || SUBSTRING(S FROM P + 1);
      END
    END
    P = P + 1;
  END

  WHILE (POSITION('QU' IN S) > 0) DO S = REPLACE(S, 'QU', 'C');
  WHILE (POSITION('O' IN S) > 0) DO S = REPLACE(S, 'O', 'U');
  WHILE (POSITION('E' IN S) > 0) DO S = REPLACE(S, 'E', 'I');
  WHILE (POSITION('L' IN S) > 0) DO S = REPLACE(S, 'L', 'U');
  WHILE (POSITION('C' IN S) > 0) DO S = REPLACE(S, 'C', 'S');

  P = POSITION(ASCII_CHAR(0) IN S);
  IF (P > 0) THEN
    S = SUBSTRING(S FROM 1 FOR P - 1);
  RETURN S;
END^

SET TERM ; ^
