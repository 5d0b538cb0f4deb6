; The installer of the Windows edition, made by makensis (Debian's nsis) from the
; folder that the windows-packages target stages:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DICON=<icon> -DCLEANUP=<helper.exe>
;            -DDATA_SIZE=<bytes> -DDATA_HASH=<fnv1a> -DKEYBOARD_MODE=<defines.nsh>
;            -DPROJECTOR_OPTION=<option> -DPRACTICE_MODE=<defines.nsh>
;            -DROUND_MODE=<defines.nsh> -DMSI_UPGRADE_CODE=<guid> -DOUTFILE=<setup.exe>
;            installer.nsi
; KEYBOARD_MODE defines KEYBOARD_ENTRY, KEYBOARD_HINT and KEYBOARD_OPTION: the
; keyboard mode's Start-menu entry as the program names it; PRACTICE_MODE the
; practice mode's PRACTICE_ENTRY, PRACTICE_HINT and PRACTICE_OPTION likewise, and
; ROUND_MODE the class round's ROUND_ENTRY, ROUND_HINT and ROUND_OPTION;
; MSI_UPGRADE_CODE is the UpgradeCode of the Windows Installer package
; (installer.wxs).
; It installs the program, its data file, the checker (on a console and in a
; window) and the notes for teachers into Program Files, adds a Start-menu folder
; and an uninstaller. The data file is the teacher's: installing again keeps the
; one there, and uninstalling removes it only while it is still the one shipped
; (the helper compares it with DATA_SIZE and DATA_HASH), so an edited file stays.
; An installation that cannot be finished (a folder that takes no files, a full disk,
; a program file in use) ends with exit code 2 and says why in Czech, in a message
; box and, run silently (/S), on its error output; it leaves no file written in part
; and registers nothing. Where the Windows Installer package is installed, this
; installer refuses, and that package refuses where this one is installed.
Unicode true
; A 64-bit installer, like the program it installs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh

!include "${KEYBOARD_MODE}"
!include "${ROUND_MODE}"
!include "${PRACTICE_MODE}"
!define NAME "Periodická tabulka"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\PeriodickaTabulka"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Periodicka tabulka"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"

; The program's files first go to this folder inside the installation folder, and
; only whole into their places: a disk that fills up leaves no file cut short.
!define STAGING ".instalace"
; A file written only to learn whether the folder takes files.
!define PROBE ".zkouska-zapisu"

; What went wrong, in Czech, for .onInstFailed; empty for a failure that NSIS
; itself found (a file it could not write whole).
Var Failure
; Whether the folder held an installation before this one, and whether this one
; has put its files in place: a new installation that fails is taken away whole.
Var HadInstallation
Var Placed

; An install file error leaves no file to skip: the installation stops.
AllowSkipFiles off

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\periodicka-tabulka.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; Says why the installation cannot go on: in a message box (unless silent) and on
; the error output that the installer was started with, if any: the console it was
; started from, or a deployment script's log.
Function Report  ; $R9: the text
    MessageBox MB_ICONSTOP|MB_OK "$R9" /SD IDOK
    ; A program with a window has no console of its own, but may take its starter's.
    System::Call 'kernel32::AttachConsole(i -1) i .r0'
    System::Call 'kernel32::GetStdHandle(i -12) p .r1'
    ${If} $1 P<> 0
    ${AndIf} $1 P<> -1
        System::Call 'kernel32::GetConsoleMode(p r1, *i .r2) i .r3'
        ${If} $3 != 0  ; a console: its own UTF-16
            StrCpy $4 "$R9$\r$\n"
            StrLen $5 $4
            System::Call 'kernel32::WriteConsoleW(p r1, w r4, i r5, *i .r6, p 0)'
        ${Else}  ; a file or a pipe: UTF-8
            StrCpy $4 "$R9$\r$\n"
            System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r4, i -1, p 0, i 0, p 0, p 0) i .r5'
            System::Call '*(&m$5) p .r6'
            System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r4, i -1, p r6, i r5, p 0, p 0)'
            IntOp $5 $5 - 1
            System::Call 'kernel32::WriteFile(p r1, p r6, i r5, *i .r7, p 0)'
            System::Free $6
        ${EndIf}
    ${EndIf}
    ${If} $0 != 0
        System::Call 'kernel32::FreeConsole()'
    ${EndIf}
FunctionEnd

; Stops the installation with a reason, which .onInstFailed reports.
!macro Fail reason
    StrCpy $Failure "${reason}"
    Abort
!macroend

; For every user of the computer: a school's pupils each have their own account.
Function .onInit
    SetRegView 64
    SetShellVarContext all
    ; Installed by the Windows Installer package, it is that package's to upgrade
    ; or remove: two installers in one folder would each remove the other's files.
    System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r0) i .r1'
    ${If} $1 == 0
        StrCpy $R9 "${NAME} je na tomto počítači nainstalovaná balíčkem Windows Installer (MSI). \
Aktualizujte ji novějším balíčkem MSI, nebo ji nejdřív odinstalujte (Nastavení → Aplikace, \
nebo msiexec /x). Instalace nic nezměnila."
        Call Report
        SetErrorLevel 2
        Quit
    ${EndIf}
FunctionEnd

Function .onInstFailed
    ${If} $Failure == ""
        StrCpy $Failure "Soubory programu se do složky $INSTDIR nepodařilo celé zapsat \
(je na disku dost místa?)."
    ${EndIf}
    ; Nothing of this installation stays: no file written in part, and for a new
    ; installation no file, shortcut or entry at all. (The folder that files were
    ; being written to is the current one, which no one can remove.)
    SetOutPath "$TEMP"
    RMDir /r "$INSTDIR\${STAGING}"
    Delete "$INSTDIR\${PROBE}"
    ${If} $HadInstallation == 0
        ${If} $Placed == 1
            Delete "$INSTDIR\periodicka-tabulka.exe"
            Delete "$INSTDIR\periodicka-tabulka-kontrola.exe"
            Delete "$INSTDIR\periodicka-tabulka-kontrola-okno.exe"
            Delete "$INSTDIR\ČTI-MĚ.txt"
            Delete "$INSTDIR\periodicka-tabulka.INI"
            Delete "$INSTDIR\odinstalovat.exe"
        ${EndIf}
        Delete "$SMPROGRAMS\${NAME}\*.lnk"
        RMDir "$SMPROGRAMS\${NAME}"
        DeleteRegKey HKLM "${KEY}"
        RMDir "$INSTDIR"
    ${EndIf}
    StrCpy $R9 "Instalace se nezdařila: $Failure Nic se nezměnilo."
    Call Report
    SetErrorLevel 2
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Puts a staged file in its place, where an older one may stand.
!macro Place name
    Delete "$INSTDIR\${name}"
    ClearErrors
    Rename "$INSTDIR\${STAGING}\${name}" "$INSTDIR\${name}"
    ${If} ${Errors}
        !insertmacro Fail "Soubor $INSTDIR\${name} se nepodařilo nahradit."
    ${EndIf}
!macroend

; Fails where an installed program file cannot be replaced: a program that runs.
!macro ReplaceableOrFail name
    ${If} ${FileExists} "$INSTDIR\${name}"
        ClearErrors
        FileOpen $0 "$INSTDIR\${name}" a
        ${If} ${Errors}
            !insertmacro Fail "Soubor $INSTDIR\${name} nejde nahradit, nejspíš proto, že program \
běží. Zavřete ho a spusťte instalaci znovu."
        ${EndIf}
        FileClose $0
    ${EndIf}
!macroend

Section "Program"
    StrCpy $HadInstallation 0
    StrCpy $Placed 0
    ${If} ${FileExists} "$INSTDIR\periodicka-tabulka.exe"
        StrCpy $HadInstallation 1
    ${EndIf}
    ; The folder must take files: on a read-only folder, or one without the right to
    ; write, nothing is installed and nothing registered.
    CreateDirectory "$INSTDIR"
    ClearErrors
    FileOpen $0 "$INSTDIR\${PROBE}" w
    FileWrite $0 "x"
    FileClose $0
    ${If} ${Errors}
        !insertmacro Fail "Do složky $INSTDIR nelze zapisovat (je jen pro čtení, nebo k ní \
chybí oprávnění)."
    ${EndIf}
    Delete "$INSTDIR\${PROBE}"

    ; Every file whole beside the installation first (a failure here stops with
    ; .onInstFailed, which removes them), then each in its place.
    SetOutPath "$INSTDIR\${STAGING}"
    File "${STAGE}\periodicka-tabulka.exe"
    File "${STAGE}\periodicka-tabulka-kontrola.exe"
    File "${STAGE}\periodicka-tabulka-kontrola-okno.exe"
    File "${STAGE}\ČTI-MĚ.txt"
    File "${STAGE}\periodicka-tabulka.INI"
    !insertmacro ReplaceableOrFail "periodicka-tabulka.exe"
    !insertmacro ReplaceableOrFail "periodicka-tabulka-kontrola.exe"
    !insertmacro ReplaceableOrFail "periodicka-tabulka-kontrola-okno.exe"
    SetOutPath "$INSTDIR"
    StrCpy $Placed 1
    !insertmacro Place "periodicka-tabulka.exe"
    !insertmacro Place "periodicka-tabulka-kontrola.exe"
    !insertmacro Place "periodicka-tabulka-kontrola-okno.exe"
    !insertmacro Place "ČTI-MĚ.txt"
    ; A data file that a teacher has edited stays as it is.
    ${IfNot} ${FileExists} "$INSTDIR\periodicka-tabulka.INI"
        !insertmacro Place "periodicka-tabulka.INI"
    ${EndIf}
    RMDir /r "$INSTDIR\${STAGING}"

    ClearErrors
    WriteUninstaller "$INSTDIR\odinstalovat.exe"
    ${If} ${Errors}
        !insertmacro Fail "Odinstalační program se nepodařilo zapsat (je na disku dost místa?)."
    ${EndIf}

    ClearErrors
    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\periodicka-tabulka.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}\${KEYBOARD_ENTRY}.lnk" "$INSTDIR\periodicka-tabulka.exe" \
        "${KEYBOARD_OPTION}" "" "" SW_SHOWNORMAL "" "${KEYBOARD_HINT}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${ROUND_ENTRY}.lnk" "$INSTDIR\periodicka-tabulka.exe" \
        "${ROUND_OPTION}" "" "" SW_SHOWNORMAL "" "${ROUND_HINT}"
    CreateShortcut "$SMPROGRAMS\${NAME}\Na projektor (zvětšit na obrazovku).lnk" \
        "$INSTDIR\periodicka-tabulka.exe" "${PROJECTOR_OPTION}" "" "" SW_SHOWNORMAL "" \
        "Okno zvětšené, jak jen obrazovka dovolí, pro projektor ve třídě"
    CreateShortcut "$SMPROGRAMS\${NAME}\${PRACTICE_ENTRY}.lnk" "$INSTDIR\periodicka-tabulka.exe" \
        "${PRACTICE_OPTION}" "" "" SW_SHOWNORMAL "" "${PRACTICE_HINT}"
    CreateShortcut "$SMPROGRAMS\${NAME}\Datový soubor prvků.lnk" "$WINDIR\notepad.exe" '"$INSTDIR\periodicka-tabulka.INI"'
    CreateShortcut "$SMPROGRAMS\${NAME}\Zkontrolovat datový soubor.lnk" "$INSTDIR\periodicka-tabulka-kontrola-okno.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}\Čti mě.lnk" "$INSTDIR\ČTI-MĚ.txt"
    CreateShortcut "$SMPROGRAMS\${NAME}\Odinstalovat.lnk" "$INSTDIR\odinstalovat.exe"
    ${If} ${Errors}
        !insertmacro Fail "Zástupce v nabídce Start se nepodařilo vytvořit."
    ${EndIf}

    ClearErrors
    WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "Publisher" "Tým Periodické tabulky"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\periodicka-tabulka.exe"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\odinstalovat.exe"'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
    ${If} ${Errors}
        DeleteRegKey HKLM "${KEY}"
        !insertmacro Fail "Program se nepodařilo zapsat mezi nainstalované programy."
    ${EndIf}
SectionEnd

Section "Uninstall"
    Delete "$INSTDIR\periodicka-tabulka.exe"
    Delete "$INSTDIR\periodicka-tabulka-kontrola.exe"
    Delete "$INSTDIR\periodicka-tabulka-kontrola-okno.exe"
    ; The data file goes only while it is the shipped one; an edited file, and so
    ; the folder around it, stays.
    InitPluginsDir
    File "/oname=$PLUGINSDIR\uklid-datoveho-souboru.exe" "${CLEANUP}"
    ExecWait '"$PLUGINSDIR\uklid-datoveho-souboru.exe" "$INSTDIR\periodicka-tabulka.INI" ${DATA_SIZE} ${DATA_HASH}'
    Delete "$INSTDIR\ČTI-MĚ.txt"
    Delete "$INSTDIR\odinstalovat.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NAME}\*.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    DeleteRegKey HKLM "${KEY}"
SectionEnd
