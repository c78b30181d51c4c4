-- Every interface text, by form, object and language. Equal keys may repeat: the first row wins.
CREATE TABLE Translations (
  FormName TEXT COLLATE NOCASE NOT NULL,
  ObjectName TEXT COLLATE NOCASE NOT NULL,
  ISOLanguageCode TEXT COLLATE NOCASE NOT NULL,
  Translations TEXT COLLATE NOCASE
);
CREATE INDEX Translations_Keys ON Translations (FormName, ObjectName, ISOLanguageCode);
